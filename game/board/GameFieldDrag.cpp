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

void GameField::CheckPutBlock(BlockGroup* group) {
    _validPlaces.clear();
    const int rows = group->Data.row, cols = group->Data.column;
    for (int i = 0; i + rows <= rowMax; ++i)
        for (int j = 0; j + cols <= colMax; ++j) {
            bool valid = !group->cubes.empty();
            for (Block* b : group->cubes)
                if (!IsFree((i + b->Delta.row) * colMax + j + b->Delta.col)) {
                    valid = false;
                    break;
                }
            if (valid) _validPlaces.emplace_back(i, j);
        }
    group->TargetSquares.clear();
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
        group->TargetSquares.push_back(_squares[static_cast<std::size_t>((ti + b->Delta.row) * colMax + tj + b->Delta.col)]);
    group->SetStatus(_validPlaces.size() == 1 ? GroupStatus::OnlyOne : GroupStatus::Enable);
}

bool GameField::CheckBlockCanCrush(const BlockGroupData& data) const {
    if (_squares.size() != static_cast<std::size_t>(squareCount)) return false;
    for (int i = 0; i + data.row <= rowMax; ++i)
        for (int j = 0; j + data.column <= colMax; ++j) {
            bool valid = true;
            for (int r = 0; r < data.row && valid; ++r)
                for (int c = 0; c < data.column && valid; ++c)
                    if (data.Cell(r, c) && !IsFree((i + r) * colMax + j + c)) valid = false;
            if (valid) return true;
        }
    return false;
}

void GameField::UpdateGroupStatus(bool isCheckData) {
    bool anyFits = false;
    for (auto& g : _cubeGroups)
        if (g) {
            CheckPutBlock(g.get());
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
