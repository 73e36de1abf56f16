#include <cstdio>
#include <numbers>

#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "framework/assets/PoolManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/data/GameConfigManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"
#include "platform/AdManager.h"

namespace Game {
namespace {
const char* ComboSound(int level) {
    static const char* keys[] = {"kCombo0", "kCombo1", "kCombo2", "kCombo3", "kCombo4",
                                 "kCombo5", "kCombo6", "kCombo7", "kCombo8", "kCombo9"};
    return keys[level < 0 ? 0 : (level > 8 ? 9 : level)];
}
}  // namespace

void GameField::GoCrush(BlockGroup* curPutBlock) {
    _blockCrushes.Reset();
    for (Square* sq : _squares) sq->ResetCrushStatus();
    _crushList.clear();
    RowCrush();
    ColCrush();
    SoundAndShow(curPutBlock);
    const BlockColorType color = curPutBlock->FirstBlockColor();
    for (ICrush* unit : _crushList) static_cast<Block*>(unit)->SetCubeColor(color);
    CourseManager* course = CourseManager::Instance();
    if (course && course->IsOnCourse(CourseType::FirstPut)) {
        CrushBlock();
        TarnFramework::AudioManager::Instance()->PlaySound("kCombo0");
        return;
    }
    CalculateScore(curPutBlock);
    CrushBlock();
    if (GameUIManager* hud = GameUIManager::inst.get()) {
        hud->ComboCrush(color);
        hud->RefreshScoreEffect();
    }
}

// One line of the line test: square k of row (or column) `line`. Walks from its start, stops at the first
// empty square, counts blocks that fill their cell, and marks the line when all eight counted.
bool GameField::TestLine(bool column, int line) {
    auto squareAt = [&](int k) {
        return _squares[static_cast<std::size_t>(column ? k * colMax + line : line * colMax + k)];
    };
    int counted = 0;
    for (int k = 0; k < 8; ++k) {
        Square* sq = squareAt(k);
        if (!sq->block) break;
        if (FillsCell(sq->block->blockType)) ++counted;
    }
    if (counted != 8) return false;
    for (int k = 0; k < 8; ++k) {
        Square* sq = squareAt(k);
        sq->preNormalCrushCount += 1;
        if (column) sq->isColCrush = true;
        sq->block->isPreCrush = true;
        _crushList.push_back(sq->block.get());
    }
    return true;
}

void GameField::RowCrush() {
    for (int r = 0; r < rowMax; ++r)
        if (TestLine(false, r)) {
            _blockCrushes.row += 1;
            _blockCrushes.rowForEffects.push_back(r);
        }
}

void GameField::ColCrush() {
    for (int c = 0; c < colMax; ++c)
        if (TestLine(true, c)) {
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
    if (colorIndex >= crushEffects.size() || !crushEffects[colorIndex]) return;
    const std::string& effectName = crushEffects[colorIndex]->name;
    auto* pool = TarnFramework::PoolManager::Instance();
    auto make = [&]() -> engine::GameObject* {
        engine::GameObject* e = pool->CreateObject(effectName, false, transform(), "");
        if (!e) return nullptr;
        e->transform()->SetLocalScale(1);
        e->transform()->SetLocalRotationZ(0);
        return e;
    };
    for (int r : rowForEffects) {
        engine::GameObject* e = make();
        if (!e) continue;
        const float y = _squares[static_cast<std::size_t>(r * colMax + 4)]->transform()->position().y;
        e->transform()->SetPosition({0, y, 0});
        e->SetActive(true);
        if (auto* ps = e->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    for (int c : colForEffects) {
        engine::GameObject* e = make();
        if (!e) continue;
        e->transform()->SetLocalRotationZ(90);
        const float halfPi = std::numbers::pi_v<float> / 2;
        if (auto* ps = e->GetComponent<engine::ParticleSystem>()) ps->startRotation = halfPi;
        if (engine::Transform* rect = e->transform()->Find("rect"))
            if (auto* ps = rect->gameObject()->GetComponent<engine::ParticleSystem>())
                ps->startRotation = halfPi;
        const float x = _squares[static_cast<std::size_t>(40 + c)]->transform()->position().x;
        e->transform()->SetLocalPosition({x, 0, 0});
        e->SetActive(true);
        if (auto* ps = e->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
}

void GameField::CrushBlock() {
    for (Square* sq : _squares) sq->CrushBlock();
}

void GameField::CalculateScore(BlockGroup* curPutBlock) {
    GameDataManager* game = GameDataManager::inst.get();
    GameSaveData& save = GameSaveDataManager::Instance()->data;
    const int n = _blockCrushes.row + _blockCrushes.col;
    _blockCrushes.crushCount = n;
    int add = static_cast<int>(curPutBlock->cubes.size());
    if (n > 0) save.totalCrush += 1;
    if (n == 2) save.lots_crush2 += 1;
    if (n == 3) save.lots_crush3 += 1;
    if (n >= 4) save.lots_crush4 += 1;
    if (game) game->CalcCrushCount(n);
    add += n * 10;
    if (n > 0) {
        TarnFramework::AudioManager::Instance()->PlaySound(ComboSound(save.continueCrush));
        add += n * 10 * save.continueCrush;
    }
    _blockCrushes.score = add;
    if (game) game->AddScore(add);
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->SetCurScore(save.curScore, add);
    if (game) game->RecordTheTop(false);
    if (n > 0 && GameConfigManager::Instance()->data.gameAdSwitch) {
        const int next = GameConfigManager::Instance()->GetNextShowAdScore(save.curAdScore);
        if (save.curScore >= next) {
            char line[40];  // formatted in place: a move allocates nothing
            std::snprintf(line, sizeof line, "show game ad:%d", next);
            TarnFramework::Debugger::Log(line);
            save.curAdScore = next;
            AdManager::Instance()->ShowOptimizedInter("Game", false);
        }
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
    boardField->SetLocalPosition({0, 0, 0});
    engine::Transform* field = boardField;
    _shake = engine::Tween::ShakePosition(boardField, 0.4f, 0.1f, 70, 360, false, true);
    engine::Tween* shake = _shake.get();
    shake->OnComplete([field, shake] {
        shake->Rewind();
        field->SetLocalPosition({0, 0, 0});
        shake->Kill();
    });
}

}  // namespace Game
