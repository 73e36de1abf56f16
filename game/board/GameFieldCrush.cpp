/*
 * Carries out the move of a dropped piece: finds the full lines, plays their effects, scores, and
 * clears the blocks. GoCrush fixes the order: old marks are reset, RowCrush and ColCrush mark
 * squares and fill _blockCrushes, effects and recolouring use those results, and scoring comes
 * before clearing. _lineMarked links the steps, since MarkLine sets its bits and both the clearing
 * and the next move's reset visit those squares. Outside the first-put course, a move without a
 * full line still scores its blocks.
 */
#include <cstdio>
#include <iterator>
#include <numbers>

#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "framework/assets/PoolManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Saturating.h"
#include "game/board/Square.h"
#include "game/data/GameConfigManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"
#include "platform/AdManager.h"

namespace Game {
namespace {
// Combo sounds run from level 0 to 8; every level above plays the last one. Kept as strings so that a
// clearing move builds none.
const std::string& ComboSound(int level) {
    static const std::string keys[] = {"kCombo0", "kCombo1", "kCombo2", "kCombo3", "kCombo4",
                                       "kCombo5", "kCombo6", "kCombo7", "kCombo8", "kCombo9"};
    // Ten keys make this 9: level 12 plays kCombo9, and a negative level plays kCombo0.
    constexpr int last = static_cast<int>(std::size(keys)) - 1;
    return keys[level < 0 ? 0 : (level >= last ? last : level)];
}
// A row's effect is centred on its square in this column; a column's effect sits at the x of its square
// in this row.
constexpr int kRowEffectColumn = 4;
constexpr int kColumnEffectRow = 5;
// The board's shake after a clearing move.
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 70;
constexpr float kShakeRandomness = 360;

// A few times a game; kept out of the move's straight path.
[[gnu::noinline]] void ShowGameAd(GameSaveData& save, int next) {
    // The text needs at most 25 bytes: 13 for the label, 11 for the longest 32-bit number and the
    // terminator.
    char line[40];  // formatted in place: a move allocates nothing
    std::snprintf(line, sizeof line, "show game ad:%d", next);
    TarnFramework::Debugger::Log(line);
    // CalculateScore passes this to GetNextShowAdScore after later clearing moves, so the next
    // threshold is worked out from the one just reached.
    save.curAdScore = next;
    AdManager::Instance()->ShowOptimizedInter("Game", false);
}
}  // namespace

void GameField::GoCrush(BlockGroup* curPutBlock) {
    _blockCrushes.Reset();
    // MarkLine adds to each square's count, so counts left from the last marking must go before
    // new lines are marked. The bits are zeroed only after this visit, which needs them.
    ForSquares(_lineMarked, [](Square* sq) { sq->ResetCrushStatus(); });
    _lineMarked = 0;
    _crushList.clear();
    // Both scans read the model before CrushBlock runs, so a row and a column that cross are both
    // found even though they share a square.
    RowCrush();
    ColCrush();
    SoundAndShow(curPutBlock);
    const BlockColorType color = curPutBlock->FirstBlockColor();
    // The downcast relies on MarkLine filling the list with Block pointers. A block where two
    // lines cross is listed twice and simply gets the same colour again.
    for (ICrush* unit : _crushList) static_cast<Block*>(unit)->SetCubeColor(color);
    CourseManager* course = CourseManager::Instance();
    // The first-put course clears the lines but returns before CalculateScore, so the move adds no
    // points or crush totals and leaves the HUD alone.
    if (course && course->IsOnCourse(CourseType::FirstPut)) {
        CrushBlock();
        TarnFramework::AudioManager::Instance()->PlaySound(ComboSound(0));
        return;
    }
    CalculateScore(curPutBlock);
    CrushBlock();
    if (GameUIManager* hud = GameUIManager::inst.get()) {
        hud->ComboCrush(color);
        hud->RefreshScoreEffect();
    }
}

// Marks the eight squares of a complete line and collects their blocks for clearing.
void GameField::MarkLine(bool column, int line) {
    const int count = column ? rowMax : colMax;
    for (int k = 0; k < count; ++k) {
        // Row 2 gives ids 16 to 23; column 3 gives 3, 11, 19 and so on to 59. _squares must hold
        // the whole board, as the index is not checked.
        const int id = column ? k * colMax + line : line * colMax + k;
        Square* sq = _squares[static_cast<std::size_t>(id)];
        _lineMarked |= SquareBit(id);
        // A square where a full row and a full column cross is visited twice and ends at 2, while
        // its bit in _lineMarked is simply set again.
        sq->preNormalCrushCount += 1;
        if (column) sq->isColCrush = true;
        sq->SetBlockPre(true);
        _crushList.push_back(sq->block.get());
    }
}

void GameField::RowCrush() {
    const uint8_t full = model_.FindFullLines().rows;
    for (int r = 0; r < rowMax; ++r)
        if (full >> r & 1) {
            MarkLine(false, r);
            _blockCrushes.row += 1;
            _blockCrushes.rowForEffects.push_back(r);
        }
}

void GameField::ColCrush() {
    const uint8_t full = model_.FindFullLines().cols;
    for (int c = 0; c < colMax; ++c)
        if (full >> c & 1) {
            MarkLine(true, c);
            _blockCrushes.col += 1;
            _blockCrushes.colForEffects.push_back(c);
        }
}

void GameField::SoundAndShow(BlockGroup* curPutBlock) {
    ShowCrushEffect(curPutBlock, _blockCrushes.rowForEffects, _blockCrushes.colForEffects);
}

void GameField::ShowCrushEffect(BlockGroup* curPutBlock, const std::vector<int32_t>& rowForEffects,
                                const std::vector<int32_t>& colForEffects) {
    const auto colorIndex = static_cast<std::size_t>(curPutBlock->FirstBlockColor());
    // Without an effect for the piece's colour the move goes on with no line effects.
    if (colorIndex >= crushEffects.size() || !crushEffects[colorIndex]) return;
    const std::string& effectName = crushEffects[colorIndex]->name;
    auto* pool = TarnFramework::PoolManager::Instance();
    TarnFramework::PoolObject* original = nullptr;  // looked up by the first effect a move makes
    auto make = [&]() -> engine::GameObject* {
        if (!original)
            original = colorIndex < _effectOriginals.size()
                           ? _effectOriginals[colorIndex].Get(*pool, effectName)
                           : pool->Original(effectName);
        engine::GameObject* e = pool->CreateObject(original, false, transform());
        if (!e) return nullptr;
        // An object from the pool may have served a column last, so its scale and rotation are set
        // afresh before each use.
        e->transform()->SetLocalScale(1);
        e->transform()->SetLocalRotationZ(0);
        return e;
    };
    for (int r : rowForEffects) {
        engine::GameObject* e = make();
        if (!e) continue;
        const float y =
            _squares[static_cast<std::size_t>(r * colMax + kRowEffectColumn)]->transform()->position().y;
        // Placed before it is activated and played, so it does not appear where it was last used.
        e->transform()->SetPosition({0, y, 0});
        e->SetActive(true);
        if (auto* ps = e->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    for (int c : colForEffects) {
        engine::GameObject* e = make();
        if (!e) continue;
        e->transform()->SetLocalRotationZ(90);
        // The same quarter turn as the 90 degrees above, in radians for the particles, which are
        // turned along with the transform.
        const float halfPi = std::numbers::pi_v<float> / 2;
        if (auto* ps = e->GetComponent<engine::ParticleSystem>()) ps->startRotation = halfPi;
        static const std::string kRect = "rect";  // built once, not per column
        if (engine::Transform* rect = e->transform()->Find(kRect))
            if (auto* ps = rect->gameObject()->GetComponent<engine::ParticleSystem>())
                ps->startRotation = halfPi;
        const float x =
            _squares[static_cast<std::size_t>(kColumnEffectRow * colMax + c)]->transform()->position().x;
        e->transform()->SetLocalPosition({x, 0, 0});
        e->SetActive(true);
        if (auto* ps = e->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
}

void GameField::CrushBlock() {
    // Only a line-marked square's block is marked for clearing.
    ForSquares(_lineMarked, [](Square* sq) { sq->CrushBlock(); });
}

void GameField::CalculateScore(BlockGroup* curPutBlock) {
    GameDataManager* game = GameDataManager::inst.get();
    GameSaveData& save = GameSaveDataManager::Instance()->data;
    const int n = _blockCrushes.row + _blockCrushes.col;
    // CrushScore::Show reads this count to choose its praise.
    _blockCrushes.crushCount = n;
    // One clearing move adds one here however many lines it clears; the counters below sort moves
    // by 2, 3, and 4 or more lines.
    if (n > 0) SaturatingIncrement(save.totalCrush);
    if (n == 2) SaturatingIncrement(save.lots_crush2);
    if (n == 3) SaturatingIncrement(save.lots_crush3);
    if (n >= 4) SaturatingIncrement(save.lots_crush4);
    if (game) game->CalcCrushCount(n);
    if (n > 0) TarnFramework::AudioManager::Instance()->PlaySound(ComboSound(save.continueCrush));
    // Four blocks with two lines at combo level 1 give 4 + 10 * 2 * (1 + 1) = 44; with no line
    // they give 4. The level is read after CalcCrushCount has run.
    const int add = BoardModel::DropScore(static_cast<int>(curPutBlock->cubes.size()), n, save.continueCrush);
    _blockCrushes.score = add;
    if (game) game->AddScore(add);
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->SetCurScore(save.curScore, add);
    if (game) game->RecordTheTop(false);
    // Only a move that clears a line can bring up an ad, and the score it is tested against is
    // read after AddScore.
    if (n > 0 && GameConfigManager::Instance()->data.gameAdSwitch) {
        const int next = GameConfigManager::Instance()->GetNextShowAdScore(save.curAdScore);
        if (save.curScore >= next) ShowGameAd(save, next);
    }
}

void GameField::ShakeField() {
    if (!boardField) return;
    // The board's only tween is its shake. A rewound tween stays alive, paused: the one replaced is killed
    // as well, and so is each one that completes, or every shake would be kept for good.
    if (_shake) {
        _shake->Rewind();
        _shake->Kill();
    }
    // Puts the board back at its origin first, so the new shake does not start from an offset left
    // by the one it replaces.
    boardField->SetLocalPosition({0, 0, 0});
    engine::Transform* field = boardField;
    _shake = engine::Tween::ShakePosition(boardField, kShakeSeconds, kShakeStrength, kShakeVibrato,
                                          kShakeRandomness, false, true);
    // A raw pointer, because a shared one captured in the tween's own callback would make the
    // tween keep itself alive. _shake holds the reference.
    engine::Tween* shake = _shake.get();
    shake->OnComplete([field, shake] {
        shake->Rewind();
        field->SetLocalPosition({0, 0, 0});
        shake->Kill();
    });
}

}  // namespace Game
