#pragma once
#include <vector>

#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "game/board/BoardTypes.h"
#include "game/board/CrushUnit.h"

namespace Game {

class Square;
enum class GroupStatus : int32_t;

// One coloured cell: part of a piece while offered or dragged, then lying on a square until cleared.
class Block : public CrushUnit, public ICrush {
  public:
    struct GroupDelta {
        int32_t row = 0, col = 0;
        GroupDelta() = default;
        GroupDelta(int32_t r, int32_t c) : row(r), col(c) {}
    };
    static constexpr int kDownOrder = -4;
    static constexpr int kUpOrder = 11;

    bool isCrushToNull = false;
    engine::SpriteRenderer* spRenderer = nullptr;
    engine::MaterialRef normalMat, grayMat, brightMat;
    std::vector<engine::SpriteRef> colorBlocks;  // by BlockColorType
    BlockType blockType = BlockType::Normal;
    BlockColorType blockColorType = BlockColorType::green;
    BlockColorType originColorType = BlockColorType::green;
    engine::SpriteRef spriteNormal;
    engine::TemplateRef putDownAnimationTemplate;
    GroupDelta Delta;
    engine::Vec3 SmallPos, LargePos;
    engine::Ref<Square> ParentSquare;
    int32_t Index = 0;
    bool IsCrushEffect = false;

    void Down();
    void Up();
    void Init() override;
    virtual void Crush();
    void SetStatus(GroupStatus status);
    void SetBlockType(BlockType type, bool isChangeSprite);
    void SetOriginColor(BlockColorType type);
    // What SetBlockType(Normal, true) and then SetOriginColor(type) give, with one sprite assignment at most.
    void SetNormalOfColor(BlockColorType type);
    void SetCubeColor(BlockColorType type);
    void ShowPreCrush();
    void PutDown();
    // Back to the template's block: type, colours, place in its piece, no square.
    void OnPoolReset(const engine::Component& templateComponent) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<Component> puffOriginal_;  // the pooled put-down template, once looked up
    bool puffLookedUp_ = false;
};

}  // namespace Game
