#pragma once
#include <memory>

#include "engine/scene/Camera.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "game/board/BoardTypes.h"

namespace Game {

class Block;

// One cell of the 8 x 8 grid.
class Square : public engine::Component {
  public:
    struct SquareDelta {
        int32_t row = 0, col = 0;
        SquareDelta() = default;
        SquareDelta(int32_t r, int32_t c) : row(r), col(c) {}
    };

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
