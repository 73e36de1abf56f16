#pragma once
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/board/BlockGroupData.h"
#include "game/board/BoardTypes.h"

namespace Game {

class Block;
class Square;

enum class GroupStatus : int32_t { Enable = 0, Disable = 1, OnlyOne = 2, Bright = 3 };

// An offered piece: small in its tray slot, full size and lifted above the finger while dragged.
class BlockGroup : public engine::Component {
  public:
    static inline engine::Event<BlockGroup*> GroupTouchedEvent;
    static inline engine::Event<BlockGroup*> GroupDragEvent;
    static inline engine::Event<BlockGroup*> GroupPutEvent;

    float tempUpPos = 0;
    float tempUpFactor = 0;
    std::vector<Block*> cubes;
    std::vector<Square*> TargetSquares;  // one place where it fits; empty when it fits nowhere
    BlockGroupData Data;
    GroupStatus Status = GroupStatus::Enable;
    bool isHint = false;
    engine::ParticleSystem* showEffect = nullptr;
    engine::BoxCollider2D* blockGroupBox2D = nullptr;
    engine::Transform* container = nullptr;      // holds the blocks; its scale is the tray-size reduction
    std::shared_ptr<engine::Tween> returnTween;  // the move back to the slot, while there is one

    void InitWithData(const BlockGroupData& data);
    void OnTheMouseDown();
    void OnTheMouseDrag();
    void OnTheMouseUp();
    void Smaller();
    void Larger();
    void RefreshCubeScale();
    void ResetPosition();
    bool EnablePut() const;
    void SetStatus(GroupStatus status);
    void SetOriginColor(BlockColorType color);
    void SetTargetColor(BlockColorType color);
    void ShowThisBlockSelected(bool show);
    void SetCubeAlpha(float alpha);
    void SetCubeUp();
    engine::Vec3 GetGroupCenter() const;
    // The colour shown by the first block (the piece's colour while it is offered).
    BlockColorType FirstBlockColor() const;

  protected:
    void OnDestroy() override;

  private:
    bool Refused() const;
};

// Sits on the piece's touch area and forwards its pointer phases to the piece.
class BlockGroupHelper : public engine::Component {
  public:
    BlockGroup* group() const { return group_.get(); }

  protected:
    void OnEnable() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

  private:
    engine::Ref<BlockGroup> group_;
};

}  // namespace Game
