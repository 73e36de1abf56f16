#include "game/board/Square.h"

#include "framework/assets/PoolManager.h"
#include "game/board/Block.h"

namespace Game {

void Square::Start() {
    Collider();
}

engine::BoxCollider2D* Square::Collider() {
    if (!_collider) _collider = GetComponent<engine::BoxCollider2D>();
    return _collider;
}

void Square::ShowShadow(bool isShow) {
    if (shadow) shadow->SetActive(isShow);
}

void Square::ShowSelected(bool isShow) {
    if (!selected) return;
    selected->SetActive(isShow);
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
    if (block) block->isPreCrush = false;
    preNormalCrushCount = 0;
    isColCrush = false;
}

void Square::SetBlockPre(bool flag) {
    if (block) block->isPreCrush = flag;
}

void Square::SpawnBlock(BlockType blockType, BlockColorType blockColorType) {
    if (!blockTemplate) return;
    if (!block) {
        block = TarnFramework::PoolManager::Instance()->CreateObject<Block>("Block", true, nullptr, "");
        if (!block) return;
    }
    block->transform()->SetParent(transform());
    block->transform()->ResetLocal();
    block->transform()->SetLocalScale(0.9f);
    block->ParentSquare = this;
    block->IsCrushEffect = false;
    block->Init();
    block->SetBlockType(blockType, true);
    block->SetOriginColor(blockColorType);
}

void Square::CrushBlock() {
    if (block && block->isPreCrush) block->Crush();
}

}  // namespace Game
