#pragma once
#include <memory>

#include "engine/scene/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardTypes.h"

namespace Game {

class Block;
class BoardModel;

// One cell of the 8 x 8 grid.
class Square : public engine::Component {
  public:
    struct SquareDelta {
        int32_t row = 0, col = 0;
        SquareDelta() = default;
        SquareDelta(int32_t r, int32_t c) : row(r), col(c) {}
    };

    // A restored block sits slightly inside its cell.
    static constexpr float kSpawnedBlockScale = 0.9f;

    int32_t id = 0;
    bool blockTemplate = true;  // a square without a block template never spawns blocks
    engine::GameObject* shadow = nullptr;
    engine::GameObject* selected = nullptr;
    std::shared_ptr<engine::Tween> selectedTween;  // the highlight's looping animation
    engine::Ref<Block> block;
    int32_t preNormalCrushCount = 0;
    SquareDelta Delta;
    bool isColCrush = false;
    bool isCanPut = true;
    BoardModel* board = nullptr;  // the rules' copy of this square, kept in step by the operations below

    // The only ways a block comes to lie on the square or leaves it.
    void AttachBlock(Block* b);
    void DetachBlock();

    void ShowShadow(bool isShow);
    void ShowSelected(bool isShow);
    bool ContainPos(engine::Vec2 pos);
    void ResetCrushStatus();
    void SetBlockPre(bool flag);
    void SpawnBlock(BlockType blockType, BlockColorType blockColorType);
    void CrushBlock();

  protected:
    void Start() override;

  private:
    engine::BoxCollider2D* Collider();
    engine::BoxCollider2D* _collider = nullptr;
};

}  // namespace Game
