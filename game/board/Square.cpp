/*
 * Keeps the block shown on one grid cell in step with the rules' copy in BoardModel. Blocks arrive
 * through AttachBlock, which SpawnBlock calls once the block is set up, and SetBlockPre marks them
 * in both places. CrushBlock acts only on a marked block, so marking has to come first. Without a
 * board only the scene side changes.
 */
#include "game/board/Square.h"

#include "framework/assets/PoolManager.h"
#include "game/board/Block.h"
#include "game/board/BoardModel.h"

namespace Game {

void Square::Start() {
    Collider();
}

// Looked up on first use as well as in Start, so ContainPos also works before Start has run.
engine::BoxCollider2D* Square::Collider() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider2D>();
    return _collider;
}

void Square::AttachBlock(Block* b) {
    block = b;
    if (!board) return;
    if (b)
        board->Place(id, b->originColorType, b->blockType);
    else
        board->Remove(id);
}

void Square::DetachBlock() {
    block = nullptr;
    if (board) board->Remove(id);
}

void Square::ShowShadow(bool isShow) {
    if (shadow) shadow->SetActive(isShow);
}

void Square::ShowSelected(bool isShow) {
    if (!selected) return;
    selected->SetActive(isShow);
    // Rewinding makes the highlight begin from its first frame each time it is shown.
    if (isShow && selectedTween) {
        selectedTween->Rewind();
        selectedTween->Play();
    }
}

bool Square::ContainPos(engine::Vec2 pos) {
    engine::BoxCollider2D* c = Collider();
    return c && c->bounds().Contains(pos);
}

void Square::ResetCrushStatus() {
    SetBlockPre(false);
    preNormalCrushCount = 0;
    isColCrush = false;
}

void Square::SetBlockPre(bool flag) {
    if (!block) return;
    block->isPreCrush = flag;
    if (board) board->SetMark(id, flag);
}

void Square::SpawnBlock(BlockType blockType, BlockColorType blockColorType) {
    if (!blockTemplate) return;
    Block* b = block.get();
    // A block already on the square is set up again, so no second one is taken from the pool.
    if (!b) b = TarnFramework::PoolManager::Instance()->CreateObject<Block>("Block", true, nullptr, "");
    if (!b) return;
    b->transform()->SetParent(transform());
    b->transform()->ResetLocal();
    b->transform()->SetLocalScale(kSpawnedBlockScale);
    b->ParentSquare = this;
    b->IsCrushEffect = false;
    b->Init();
    b->SetBlockType(blockType, true);
    b->SetOriginColor(blockColorType);
    // Has to come after the type and colour are set, because AttachBlock passes both to the board
    // at this moment.
    AttachBlock(b);
}

void Square::CrushBlock() {
    if (block && block->isPreCrush) block->Crush();
}

}  // namespace Game
