#include <algorithm>
#include <bit>

#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"

namespace Game {
namespace {
// The refresh hint stops once this many refreshes were used in the game.
constexpr int kRefreshHintMaxUsed = 3;
}  // namespace

void GameField::OnGroupTouched(BlockGroup* group) {
    for (Square* sq : _squares) sq->ShowSelected(false);
    if (group->isHint) group->ShowThisBlockSelected(true);
    // Forgets the squares last previewed, so that the first drag step of this touch is not taken
    // for a repeat.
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
        // One block without a square is enough to withdraw the whole preview, since a piece cannot
        // land in part.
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
    // The preview already shows these squares, so nothing is redrawn while the piece moves within
    // them. The ids are compared in the order of the piece's blocks.
    if (!_checkPutList.empty() && _checkPutList == _dragSquares) return;
    ResetBoardLooks();
    _checkPutList = _dragSquares;
    OnCheckShowBlockCrush(group);
}

// A line the drop would complete: every square holds a block or would get one of the piece's.
void GameField::OnCheckShowBlockCrush(BlockGroup* group) {
    if (group->cubes.empty()) return;
    BoardBits landing = 0;
    for (Block* b : group->cubes)
        if (b->ParentSquare) landing |= SquareBit(b->ParentSquare->id);
    // Tests the board as it would be after the drop and leaves the model unchanged. With squares
    // 16 to 22 occupied and a block over 23, row 2 counts as full; masking with the occupied
    // squares below then lights 16 to 22 only, as 23 holds no board block yet.
    const FullLines lines = BoardModel::FullLinesOf(model_.occupied() | landing);
    if (lines.count() == 0) return;
    const BlockColorType color = group->FirstBlockColor();
    const BoardBits lit = lines.Squares() & model_.occupied();
    _previewLit |= lit;
    for (BoardBits shown = lit; shown; shown &= shown - 1) {
        Block* b = _squares[static_cast<std::size_t>(std::countr_zero(shown))]->block.get();
        if (!b) continue;
        b->SetCubeColor(color);
        b->ShowPreCrush();
    }
}

void GameField::OnGroupPut(BlockGroup* group) {
    putPos = group->GetGroupCenter();
    for (Block* b : group->cubes) b->PutDown();
    group->ForgetBlockLooks();
    GoCrush(group);
    engine::Ref<BlockGroup> piece(group);
    auto it = std::find_if(_cubeGroups.begin(), _cubeGroups.end(), [&](auto& g) { return g.get() == group; });
    if (piece && it != _cubeGroups.end()) {
        if (group->isHint) group->ShowThisBlockSelected(false);
        _cubeGroups.erase(it);
        group->cubes.clear();  // the blocks now lie on the board
        DestroyPiece(group);
    }
    EnableBoardBlocks();
    CourseManager* course = CourseManager::Instance();
    if (course) course->CheckCourseFinish();
    if (course && !course->IsCoursePass(CourseType::FirstPut)) return;
    if (HasPieces())
        UpdateGroupStatus(true);
    else
        SpawnGroups();
}

void GameField::CheckPutBlock(BlockGroup* group) {
    CheckPutBlock(group, model_.FreeForFit());
}

void GameField::CheckPutBlock(BlockGroup* group, BoardBits free) {
    group->TargetSquares.clear();
    const bool built = !group->cubes.empty() && _squares.size() == static_cast<std::size_t>(squareCount);
    const BoardBits places = built ? group->PlacesOn(free) : 0;
    const PlaceSet placeSet(places);
    const int count = placeSet.count();
    if (count == 0) {
        group->SetStatus(GroupStatus::Disable);
        return;
    }
    // Places are numbered in row-major order of their top-left square.
    const int pick = count > 1 ? engine::Engine::Current().random().Range(0, count) : 0;
    const int topLeft = placeSet.Nth(pick);
    // The blocks were made in row-major order of their cells, the order of the shape's bits, so the squares
    // follow from the shape without reading every block.
    std::vector<Square*>& target = group->TargetSquares;
    for (BoardBits cells = group->Shape().cells << topLeft; cells; cells &= cells - 1)
        target.push_back(_squares[static_cast<std::size_t>(std::countr_zero(cells))]);
    if (target.size() != group->cubes.size()) [[unlikely]]
        TargetsFromBlocks(group, topLeft);
    group->SetStatus(count == 1 ? GroupStatus::OnlyOne : GroupStatus::Enable);
}

// Kept out of the fit test's way: only a piece whose blocks and shape disagree gets here.
[[gnu::noinline, gnu::cold]] void GameField::TargetsFromBlocks(BlockGroup* group, int topLeft) {
    group->TargetSquares.clear();
    for (Block* b : group->cubes)
        group->TargetSquares.push_back(
            _squares[static_cast<std::size_t>(topLeft + b->Delta.row * colMax + b->Delta.col)]);
}

bool GameField::CheckBlockCanCrush(const BlockGroupData& data) const {
    // A board that is not fully built accepts no shape.
    return _squares.size() == static_cast<std::size_t>(squareCount) &&
           model_.FitsAnywhere(ShapeMask::Of(data));
}

void GameField::UpdateGroupStatus(bool isCheckData) {
    bool anyFits = false;
    const BoardBits free = model_.FreeForFit();
    for (auto& g : _cubeGroups)
        if (BlockGroup* piece = g.get()) {
            CheckPutBlock(piece, free);
            if (piece->Status != GroupStatus::Disable) anyFits = true;
        }
    CheckRefreshHint();
    if (!anyFits && isCheckData && GameDataManager::inst) GameDataManager::inst->CheckOver(false, false);
}

void GameField::CheckRefreshHint() {
    // Each pass reads a piece's liveness once.
    int pieces = 0, disabled = 0;
    BlockGroup* onlyOne = nullptr;  // the first piece that fits in one place alone
    for (auto& g : _cubeGroups)
        if (BlockGroup* piece = g.get()) {
            ++pieces;
            if (piece->Status == GroupStatus::Disable) ++disabled;
            if (!onlyOne && piece->Status == GroupStatus::OnlyOne) onlyOne = piece;
        }
    GameUIManager* hud = GameUIManager::inst.get();
    // Exactly one piece of a tray of three or two still fits.
    if ((pieces == 3 && disabled == 2) || (pieces == 2 && disabled == 1)) {
        if (hud && GameSaveDataManager::Instance()->data.refreshItem <= kRefreshHintMaxUsed &&
            UserGameDataManager::Instance()->RefreshItemCount() >= 1)
            hud->RefreshHint();
    } else if (hud) {
        hud->CloseRefreshHint();
    }
    for (auto& g : _cubeGroups)
        if (BlockGroup* piece = g.get()) piece->isHint = piece == onlyOne;
    if (onlyOne) onlyOne->ShowThisBlockSelected(true);
}

}  // namespace Game
