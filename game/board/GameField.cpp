/*
 * Builds the board's squares, restores the saved game onto them and answers questions about the
 * offered pieces. Init runs in a fixed order: the squares must exist before LoadGameData can place
 * blocks by id, and blocks and pieces must be in place before UpdateGroupStatus judges what fits.
 * The squares share model_, which the fitting and line tests read, while _cubeGroups holds the
 * pieces still to be dropped.
 */
#include "game/board/GameField.h"

#include <algorithm>
#include <limits>

#include "framework/assets/PoolManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "game/board/Block.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"

namespace Game {

void GameField::Awake() {
    inst = this;
}

void GameField::OnEnable() {
    BlockGroup::GroupTouchedEvent.Add(this, &GameField::OnGroupTouched);
    BlockGroup::GroupDragEvent.Add(this, &GameField::OnGroupDrag);
    BlockGroup::GroupPutEvent.Add(this, &GameField::OnGroupPut);
}

// The events belong to the BlockGroup class, not to one piece or board, so each subscription made
// in OnEnable must be taken back here.
void GameField::OnDisable() {
    BlockGroup::GroupTouchedEvent.Remove(this, &GameField::OnGroupTouched);
    BlockGroup::GroupDragEvent.Remove(this, &GameField::OnGroupDrag);
    BlockGroup::GroupPutEvent.Remove(this, &GameField::OnGroupPut);
}

void GameField::Init() {
    TarnFramework::AudioManager::Instance()->PlaySound("kNewGame");
    if (GameDataManager::inst) GameDataManager::inst->Inits();
    InitBoard();
    LoadGameData();
    // False leaves out the game-over check, so a restored board where nothing fits does not end
    // the game at this point.
    UpdateGroupStatus(false);
}

void GameField::InitBoard() {
    // Later calls keep the squares and only empty them. Each block is detached before it is
    // recycled, so that no square still points at an object in the pool.
    if (isInit) {
        for (Square* sq : _squares) {
            sq->ShowSelected(false);
            if (Block* b = sq->block.get()) {
                sq->DetachBlock();
                TarnFramework::PoolMgrExternal::Recycle(b->gameObject());
            }
        }
        return;
    }
    isInit = true;
    model_.Clear();
    // Centres the grid on boardField: with eight columns at pitch 0.78, x0 is -7 * 0.78 / 2 =
    // -2.73 and the last column lands at 2.73. Row 0 is at the top, as y falls with i.
    const float x0 = (1 - fieldSize.x) * sqSize.x * 0.5f;
    const float y0 = (fieldSize.y - 1) * sqSize.y * 0.5f;
    _squares.clear();
    for (int i = 0; i < rowMax; ++i) {
        for (int j = 0; j < colMax; ++j) {
            engine::GameObject* obj = squareTemplate ? squareTemplate->Instantiate(boardField)
                                                     : engine::GameObject::Create("Square", boardField);
            Square* sq = obj->GetComponent<Square>();
            if (!sq) sq = obj->AddComponent<Square>();
            // Row 2, column 3 gets id 19. _squares is filled in the same order, so an id is also
            // an index into it.
            sq->id = i * colMax + j;
            sq->board = &model_;
            obj->transform()->SetLocalPosition({x0 + j * sqSize.x, y0 - i * sqSize.y, 0});
            obj->transform()->SetLocalRotationZ(0);
            obj->transform()->SetLocalScale(1);
            sq->Delta = Square::SquareDelta(i, j);
            _squares.push_back(sq);
        }
    }
    GetFieldRect();
}

void GameField::GetFieldRect() {
    if (_squares.empty()) return;
    // The bounds start inside out so that the first square sets all four; the result spans the
    // squares' centres, not their outer edges.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (Square* sq : _squares) {
        const engine::Vec3 p = sq->transform()->position();
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    fieldRect = engine::Rect::MinMax(x0, y0, x1, y1);
}

void GameField::ResetGameField() {
    for (Square* sq : _squares)
        if (sq->block) sq->block->Crush();
}

void GameField::SetAllSquare(bool flag) {
    for (Square* sq : _squares) sq->isCanPut = flag;
}

void GameField::OpenOneSquareForCourse(int id) {
    if (id >= 0 && id < static_cast<int>(_squares.size()))
        _squares[static_cast<std::size_t>(id)]->isCanPut = true;
}

void GameField::InitBoardForCourse(const std::vector<int>& ids) {
    for (int id : ids)
        if (id >= 0 && id < static_cast<int>(_squares.size()))
            _squares[static_cast<std::size_t>(id)]->SpawnBlock(BlockType::Normal, BlockColorType::blue);
}

std::vector<BlockGroup*> GameField::GetCubeGroup() const {
    std::vector<BlockGroup*> out;
    for (auto& g : _cubeGroups)
        if (g) out.push_back(g.get());
    return out;
}

bool GameField::HasPieces() const {
    for (auto& g : _cubeGroups)
        if (g) return true;
    return false;
}

BlockGroup* GameField::PieceAt(std::size_t index) const {
    // The index is a position in the list, which closes up after a drop: once entry 0 is put down,
    // the former entry 1 answers to 0.
    return index < _cubeGroups.size() ? _cubeGroups[index].get() : nullptr;
}

void GameField::EnableBoardBlocks() {
    // Masking with the occupied squares skips those whose lit block the move has cleared.
    ForSquares(_previewLit & model_.occupied(), [](Square* sq) {
        if (sq->block) sq->block->SetStatus(GroupStatus::Enable);
    });
    _previewLit = 0;
}

void GameField::ResetBoardLooks() {
    for (Square* sq : _squares)
        if (sq->block) {
            sq->block->SetCubeColor(sq->block->originColorType);
            sq->block->SetStatus(GroupStatus::Enable);
        }
}

void GameField::LoadGameData() {
    GameSaveData& save = GameSaveDataManager::Instance()->data;
    // The two lists are shared, not copied, so colours drawn further down for a new game reach
    // vaildColors too.
    vaildColors = save.validColors;
    for (const SquareSaveData& s : save.squareData) {
        if (s.id < 0 || s.id >= static_cast<int>(_squares.size()) || static_cast<int>(s.colorType) < 0 ||
            static_cast<int>(s.colorType) >= blockColorCount) {
            TarnFramework::Debugger::Log("saved game: square " + std::to_string(s.id) +
                                         " cannot be restored; skipped");
            continue;
        }
        _squares[static_cast<std::size_t>(s.id)]->SpawnBlock(BlockType::Normal, s.colorType);
    }
    if (save.validColors.empty()) {
        std::vector<BlockColorType> candidates;
        for (int c = 0; c < blockColorCount; ++c) candidates.push_back(static_cast<BlockColorType>(c));
        for (int k = 0; k < kColorsPerGame && !candidates.empty(); ++k) {
            const int pick = engine::Engine::Current().random().Range(0, static_cast<int>(candidates.size()));
            save.validColors.push_back(candidates[static_cast<std::size_t>(pick)]);
            // Removing each pick keeps the drawn colours distinct.
            candidates.erase(candidates.begin() + pick);
        }
    }
    if (save.blockData.empty()) {
        SpawnGroups();
        return;
    }
    ClearTray();
    for (std::size_t k = 0; k < save.blockData.size() && k < touchFields.size(); ++k) {
        // Adds an empty entry first, so that index k exists when the piece is made for it.
        _cubeGroups.emplace_back();
        SpawnGroupForce(static_cast<int>(k), save.blockData[k].id, save.blockData[k].colorType);
    }
    // Slots whose shape no longer exists stay empty; a tray left with nothing would never refill.
    std::erase_if(_cubeGroups, [](const engine::Ref<BlockGroup>& g) { return !g; });
    if (_cubeGroups.empty()) SpawnGroups();
}

}  // namespace Game
