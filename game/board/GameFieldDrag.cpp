#include <algorithm>

#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"

namespace Game {

void GameField::OnGroupTouched(BlockGroup* group) {
    for (Square* sq : _squares) sq->ShowSelected(false);
    if (group->isHint) group->ShowThisBlockSelected(true);
    _checkPutList.clear();
}

void GameField::ClearShadow() {
    for (Square* sq : _squares) sq->ShowShadow(false);
}

void GameField::OnGroupDrag(BlockGroup* group) {
    bool allFound = true;
    for (Block* b : group->cubes) {
        b->ParentSquare = nullptr;
        b->Up();
        const engine::Vec2 p = b->transform()->position().xy();
        for (Square* sq : _squares)
            if (!sq->block && sq->isCanPut && sq->ContainPos(p)) {
                b->ParentSquare = sq;
                break;
            }
        if (!b->ParentSquare) allFound = false;
    }
    if (!allFound) {
        ResetBoardLooks();
        _checkPutList.clear();
        ClearShadow();
        return;
    }
    ClearShadow();
    for (Block* b : group->cubes) b->ParentSquare->ShowShadow(true);
    _dragSquares.clear();
    for (Block* b : group->cubes) _dragSquares.push_back(b->ParentSquare->id);
    if (!_checkPutList.empty() && _checkPutList == _dragSquares) return;
    ResetBoardLooks();
    _checkPutList = _dragSquares;
    OnCheckShowBlockCrush(group);
}

void GameField::OnCheckShowBlockCrush(BlockGroup* group) {
    if (group->cubes.empty()) return;
    const BlockColorType color = group->FirstBlockColor();
    auto landing = [&](int id) {
        for (Block* b : group->cubes)
            if (b->ParentSquare && b->ParentSquare->id == id) return true;
        return false;
    };
    auto preview = [&](auto squareOf) {
        for (int line = 0; line < 8; ++line) {
            int count = 0;
            for (int k = 0; k < 8; ++k) {
                Square* sq = _squares[static_cast<std::size_t>(squareOf(line, k))];
                if (sq->block || landing(sq->id)) ++count;
            }
            if (count != 8) continue;
            for (int k = 0; k < 8; ++k) {
                Square* sq = _squares[static_cast<std::size_t>(squareOf(line, k))];
                if (!sq->block) continue;
                sq->block->SetCubeColor(color);
                sq->block->ShowPreCrush();
            }
        }
    };
    preview([](int r, int k) { return r * colMax + k; });
    preview([](int c, int k) { return c + k * colMax; });
}

void GameField::OnGroupPut(BlockGroup* group) {
    putPos = group->GetGroupCenter();
    for (Block* b : group->cubes) b->PutDown();
    GoCrush(group);
    engine::Ref<BlockGroup> piece(group);
    auto it = std::find_if(_cubeGroups.begin(), _cubeGroups.end(), [&](auto& g) { return g.get() == group; });
    if (piece && it != _cubeGroups.end()) {
        if (group->isHint) group->ShowThisBlockSelected(false);
        _cubeGroups.erase(it);
        group->cubes.clear();  // the blocks now lie on the board
        DestroyPiece(group);
    }
    for (Square* sq : _squares)
        if (sq->block) sq->block->SetStatus(GroupStatus::Enable);
    CourseManager* course = CourseManager::Instance();
    if (course) course->CheckCourseFinish();
    if (course && !course->IsCoursePass(CourseType::FirstPut)) return;
    if (HasPieces())
        UpdateGroupStatus(true);
    else
        SpawnGroups();
}

uint64_t GameField::FreeMask() const {
    uint64_t free = 0;
    for (int i = 0; i < squareCount && i < static_cast<int>(_squares.size()); ++i)
        if (IsFree(i)) free |= uint64_t{1} << i;
    return free;
}

// Places are scanned as bit masks over the 64 squares: the piece's cells, shifted to each top-left position.
void GameField::CheckPutBlock(BlockGroup* group) {
    CheckPutBlock(group, FreeMask());
}

void GameField::CheckPutBlock(BlockGroup* group, uint64_t free) {
    _validPlaces.clear();
    group->TargetSquares.clear();
    const int rows = group->Data.row, cols = group->Data.column;
    uint64_t shape = 0;
    bool inside = !group->cubes.empty() && _squares.size() == static_cast<std::size_t>(squareCount);
    for (Block* b : group->cubes) {
        if (b->Delta.row < 0 || b->Delta.row >= rows || b->Delta.col < 0 || b->Delta.col >= cols)
            inside = false;
        if (inside) shape |= uint64_t{1} << (b->Delta.row * colMax + b->Delta.col);
    }
    if (inside) {
        for (int i = 0; i + rows <= rowMax; ++i)
            for (int j = 0; j + cols <= colMax; ++j)
                if (((shape << (i * colMax + j)) & ~free) == 0) _validPlaces.emplace_back(i, j);
    }
    if (_validPlaces.empty()) {
        group->SetStatus(GroupStatus::Disable);
        return;
    }
    std::size_t pick = 0;
    if (_validPlaces.size() > 1)
        pick = static_cast<std::size_t>(
            engine::Engine::Current().random().Range(0, static_cast<int>(_validPlaces.size())));
    const auto [ti, tj] = _validPlaces[pick];
    for (Block* b : group->cubes)
        group->TargetSquares.push_back(
            _squares[static_cast<std::size_t>((ti + b->Delta.row) * colMax + tj + b->Delta.col)]);
    group->SetStatus(_validPlaces.size() == 1 ? GroupStatus::OnlyOne : GroupStatus::Enable);
}

bool GameField::CheckBlockCanCrush(const BlockGroupData& data) const {
    if (_squares.size() != static_cast<std::size_t>(squareCount) || data.row > rowMax || data.column > colMax)
        return false;
    uint64_t shape = 0;
    for (int r = 0; r < data.row; ++r)
        for (int c = 0; c < data.column; ++c)
            if (data.Cell(r, c)) shape |= uint64_t{1} << (r * colMax + c);
    const uint64_t free = FreeMask();
    for (int i = 0; i + data.row <= rowMax; ++i)
        for (int j = 0; j + data.column <= colMax; ++j)
            if (((shape << (i * colMax + j)) & ~free) == 0) return true;
    return false;
}

void GameField::UpdateGroupStatus(bool isCheckData) {
    bool anyFits = false;
    const uint64_t free = FreeMask();
    for (auto& g : _cubeGroups)
        if (g) {
            CheckPutBlock(g.get(), free);
            if (g->Status != GroupStatus::Disable) anyFits = true;
        }
    CheckRefreshHint();
    if (!anyFits && isCheckData && GameDataManager::inst) GameDataManager::inst->CheckOver(false, false);
}

void GameField::CheckRefreshHint() {
    int pieces = 0, disabled = 0;
    for (auto& g : _cubeGroups)
        if (g) {
            ++pieces;
            if (g->Status == GroupStatus::Disable) ++disabled;
        }
    GameUIManager* hud = GameUIManager::inst.get();
    if ((pieces == 3 && disabled == 2) || (pieces == 2 && disabled == 1)) {
        if (hud && GameSaveDataManager::Instance()->data.refreshItem <= 3 &&
            UserGameDataManager::Instance()->RefreshItemCount() >= 1)
            hud->RefreshHint();
    } else if (hud) {
        hud->CloseRefreshHint();
    }
    for (auto& g : _cubeGroups)
        if (g) g->isHint = false;
    for (auto& g : _cubeGroups)
        if (g && g->Status == GroupStatus::OnlyOne) {
            g->isHint = true;
            g->ShowThisBlockSelected(true);
            break;
        }
}

}  // namespace Game
