#include "game/board/Block.h"

#include "engine/scene/SkeletonAnimation.h"
#include "framework/assets/PoolManager.h"
#include "framework/assets/PoolObject.h"
#include "game/board/BlockGroup.h"
#include "game/board/Square.h"

namespace Game {

void Block::OnEnable() {
    isCrushToNull = false;
    Down();
}

// A block leaving the board takes its pooled effects (the put-down puff) back to the pool with it, so they
// are not left stranded inside the pooled block.
void Block::OnDisable() {
    // Last child first; the one before is taken before a recycle moves a child away.
    for (engine::Transform* kid = transform()->lastChild(); kid;) {
        engine::Transform* before = kid->previousSibling();
        if (auto* po = kid->gameObject()->GetComponent<TarnFramework::PoolObject>()) po->Recycle();
        kid = before && before->parent() == transform() ? before : nullptr;
    }
}

void Block::OnPoolReset(const engine::Component& templateComponent) {
    CrushUnit::OnPoolReset(templateComponent);
    const auto* t = static_cast<const Block*>(&templateComponent);
    isCrushToNull = t->isCrushToNull;
    blockType = t->blockType;
    blockColorType = t->blockColorType;
    originColorType = t->originColorType;
    Delta = t->Delta;
    SmallPos = t->SmallPos;
    LargePos = t->LargePos;
    ParentSquare = nullptr;
    Index = t->Index;
    IsCrushEffect = t->IsCrushEffect;
}

void Block::Down() {
    if (spRenderer) spRenderer->sortingOrder = kDownOrder;
}

void Block::Up() {
    if (spRenderer) spRenderer->sortingOrder = kUpOrder;
}

void Block::Init() {
    CrushUnit::Init();
    if (ParentSquare) Index = ParentSquare->id;
}

void Block::Crush() {
    if (ParentSquare && ParentSquare->block.get() == this) ParentSquare->DetachBlock();
    TarnFramework::PoolMgrExternal::Recycle(gameObject());
}

void Block::SetStatus(GroupStatus status) {
    if (!spRenderer) return;
    const BlockLook look = LookOf(status);
    const engine::MaterialRef& wanted =
        look == BlockLook::Grey ? grayMat : (look == BlockLook::Bright ? brightMat : normalMat);
    // Most calls ask for the material the block has; that costs no reference-count traffic.
    if (spRenderer->material != wanted) spRenderer->material = wanted;
}

void Block::SetBlockType(BlockType type, bool isChangeSprite) {
    blockType = type;
    if (type != BlockType::None && isChangeSprite && spRenderer && spRenderer->sprite != spriteNormal)
        spRenderer->sprite = spriteNormal;
}

void Block::SetOriginColor(BlockColorType type) {
    originColorType = type;
    SetCubeColor(type);
}

void Block::SetNormalOfColor(BlockColorType type) {
    blockType = BlockType::Normal;
    originColorType = blockColorType = type;
    if (!spRenderer) return;
    const auto i = static_cast<std::size_t>(type);
    const engine::SpriteRef& wanted = i < colorBlocks.size() ? colorBlocks[i] : spriteNormal;
    if (spRenderer->sprite != wanted) spRenderer->sprite = wanted;
}

void Block::SetCubeColor(BlockColorType type) {
    blockColorType = type;
    const auto i = static_cast<std::size_t>(type);
    // Assigning the sprite it shows already would still cost two reference-count changes.
    if (blockType == BlockType::Normal && spRenderer && i < colorBlocks.size() &&
        spRenderer->sprite != colorBlocks[i])
        spRenderer->sprite = colorBlocks[i];
}

// Only the board's drop preview lights a block on the board (GameField keeps track of where).
void Block::ShowPreCrush() {
    if (spRenderer) spRenderer->material = brightMat;
}

void Block::PutDown() {
    Square* square = ParentSquare.get();
    if (!square) return;
    // Onto the square before the puff is made under it: a block without children re-parents without a walk
    // up the square's ancestors.
    transform()->SetParent(square->transform());
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale(1);
    if (putDownAnimationTemplate) {
        // A pooled template that recycles itself is reused; any other copy is destroyed after its second.
        if (!puffLookedUp_) {
            puffLookedUp_ = true;
            puffOriginal_ = putDownAnimationTemplate->Prototype()->GetComponent<TarnFramework::PoolObject>();
        }
        auto* pooled = static_cast<TarnFramework::PoolObject*>(puffOriginal_.get());
        engine::GameObject* anim =
            pooled ? TarnFramework::PoolManager::Instance()->CreateObject(pooled, true, transform())
                   : putDownAnimationTemplate->Instantiate(transform());
        if (anim) {
            anim->transform()->ResetLocal();
            static const std::string kAnimation = "animation";  // built once, not per block
            if (auto* skeleton = anim->GetComponent<engine::SkeletonAnimation>())
                skeleton->SetAnimation(0, kAnimation, false);
            auto* po = anim->GetComponent<TarnFramework::PoolObject>();
            if (!po || !po->autoRecycle) engine::GameObject::Destroy(anim, 1.0f);
        }
    }
    square->AttachBlock(this);
    square->ShowShadow(false);
    Index = square->id;
    Down();
    SetStatus(GroupStatus::Enable);
}

}  // namespace Game
