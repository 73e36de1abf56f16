/*
 * Fills, replaces and empties the tray of pieces below the board. Shapes come from the
 * score-weighted draw, from a refresh or revival set, or by id; each is turned into a pooled piece
 * under its touch field and held in _cubeGroups. Removal goes through DestroyPiece, which hands
 * blocks and piece back to the pool. A new tray needs a pass of UpdateGroupStatus, which works out
 * where its pieces fit and which one is the hint.
 */
#include <algorithm>

#include "framework/assets/PoolManager.h"
#include "framework/core/Debugger.h"
#include "framework/core/Utils.h"
#include "game/board/Block.h"
#include "game/board/BlockGroupDataService.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/data/GameConfigManager.h"

namespace Game {

BlockColorType GameField::RandomValidColor() {
    const int picked = static_cast<int>(TarnFramework::Utils::GetRandom(vaildColors.Vec()));
    // A damaged colour list must not give a sprite index outside the five colours.
    return picked >= 0 && picked < blockColorCount ? static_cast<BlockColorType>(picked)
                                                   : BlockColorType::blue;
}

BlockGroup* GameField::CreatePiece(int slot, const BlockGroupData& shape, BlockColorType color) {
    if (slot < 0 || slot >= static_cast<int>(touchFields.size())) return nullptr;
    static const std::string kDefaultName = "BlockGroup";
    const std::string& name = blockGroupTemplate ? blockGroupTemplate->name : kDefaultName;  // no copy
    auto* pool = TarnFramework::PoolManager::Instance();
    auto* piece = pool->CreateObject<BlockGroup>(pieceOriginals_.Get(*pool, name), true,
                                                 touchFields[static_cast<std::size_t>(slot)]);
    if (!piece) return nullptr;
    // A reused piece may still hold the position and rotation it was last left with.
    piece->transform()->SetLocalPosition({0, 0, 0});
    piece->transform()->SetLocalRotationZ(0);
    piece->InitWithData(shape, color);
    return piece;
}

// Pieces are pooled: their blocks go back to the pool first, then the piece itself.
void GameField::DestroyPiece(BlockGroup* piece) {
    // ClearTray passes its entries in unchecked, and SpawnGroupForce can leave null ones.
    if (!piece) return;
    // A tween left running could go on acting on a piece already handed back.
    if (piece->returnTween) piece->returnTween->Kill();
    piece->returnTween.reset();
    // Only blocks still parented to the piece are recycled; after a drop OnGroupPut empties the
    // list first, so blocks on the board stay there.
    for (Block* b : piece->cubes)
        if (b && b->transform()->IsChildOf(piece->transform()))
            TarnFramework::PoolMgrExternal::Recycle(b->gameObject());
    piece->cubes.clear();
    piece->TargetSquares.clear();
    piece->isHint = false;
    TarnFramework::PoolMgrExternal::Recycle(piece->gameObject());
}

void GameField::ClearTray() {
    for (auto& g : _cubeGroups) DestroyPiece(g.get());
    _cubeGroups.clear();
}

std::array<const BlockGroupData*, GameField::kTraySlots> GameField::GetFakeRandomVaildBlocks() {
    const auto ids = GameConfigManager::Instance()->GetWeight(GameSaveDataManager::Instance()->data.curScore);
    auto* service = BlockGroupDataService::Instance();
    // An id without a shape gives null, and AutoSpawnGroup then skips that slot.
    return {service->GetGroupData(ids[0]), service->GetGroupData(ids[1]), service->GetGroupData(ids[2])};
}

void GameField::AutoSpawnGroup() {
    ClearTray();
    const auto shapes = GetFakeRandomVaildBlocks();
    // Skipped slots leave no gap in _cubeGroups: if slot 1 gets no piece, the piece of slot 2 sits
    // at index 1.
    for (std::size_t k = 0; k < shapes.size() && k < touchFields.size(); ++k)
        if (shapes[k])
            if (BlockGroup* piece = CreatePiece(static_cast<int>(k), *shapes[k], RandomValidColor()))
                _cubeGroups.emplace_back(piece);
    UpdateGroupStatus(true);
}

void GameField::SpawnGroups() {
    AutoSpawnGroup();
    UpdateGroupStatus(false);
    if (model_.marked() == 0) UpdateGroupStatus(true);
}

void GameField::SpawnGroupForce(int index, int groupId, BlockColorType blockColorType) {
    if (index < 0 || index >= static_cast<int>(touchFields.size())) return;
    // A tray restored with fewer pieces still has every slot to fill.
    if (index >= static_cast<int>(_cubeGroups.size()))
        _cubeGroups.resize(static_cast<std::size_t>(index) + 1);
    // Taken after the resize, which may move the entries.
    auto& slot = _cubeGroups[static_cast<std::size_t>(index)];
    if (slot) DestroyPiece(slot.get());
    // Emptied before the lookup, so the early return below cannot leave a reference to a recycled
    // piece.
    slot = nullptr;
    const BlockGroupData* shape = BlockGroupDataService::Instance()->GetGroupData(groupId);
    if (!shape) {
        TarnFramework::Debugger::Log("no shape with id " + std::to_string(groupId) +
                                     "; tray slot left empty");
        return;
    }
    if (static_cast<int>(blockColorType) < 0 || static_cast<int>(blockColorType) >= blockColorCount)
        blockColorType = BlockColorType::blue;
    // No fit test runs here; Status, TargetSquares and the hint need a later UpdateGroupStatus.
    slot = CreatePiece(index, *shape, blockColorType);
}

void GameField::RefreshBlock(bool isRevival) {
    auto* service = BlockGroupDataService::Instance();
    const auto set = isRevival ? service->GetRevivalGroup() : service->GetRefreshGroup();
    // Checked before the tray is touched, and it guarantees that order.front() below exists.
    if (set.empty()) {
        TarnFramework::Debugger::Log(std::string("shape catalogue has no ") +
                                     (isRevival ? "revival" : "refresh") + " shapes; the tray is kept");
        return;
    }
    std::array<const BlockGroupData*, kTraySlots> chosen{};
    // Each slot takes the first shape in its own random order that fits the current board: with
    // order 7, 2, 9 and only 9 fitting, it takes 9. If none fits, the front one, 7, stays. Slots
    // are drawn independently, so shapes can repeat, and three that fit singly need not fit
    // together.
    for (auto& pick : chosen) {
        const auto order = TarnFramework::Utils::ListRandom(set);
        pick = order.front();
        for (const BlockGroupData* shape : order)
            if (CheckBlockCanCrush(*shape)) {
                pick = shape;
                break;
            }
    }
    ClearTray();
    for (std::size_t k = 0; k < chosen.size() && k < touchFields.size(); ++k)
        if (BlockGroup* piece = CreatePiece(static_cast<int>(k), *chosen[k], RandomValidColor()))
            _cubeGroups.emplace_back(piece);
    // Old highlights go first, since the status pass may light those of the new hint piece.
    for (Square* sq : _squares) sq->ShowSelected(false);
    // With false, a tray that fits nowhere does not trigger the game-over check.
    UpdateGroupStatus(false);
}

}  // namespace Game
