#pragma once
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "framework/assets/PoolObject.h"
#include "game/board/BlockGroupData.h"
#include "game/board/BoardModel.h"
#include "game/board/BoardTypes.h"

namespace Game {

class Block;
class Square;

enum class GroupStatus : int32_t { Enable = 0, Disable = 1, OnlyOne = 2, Bright = 3 };
// How a status shows on a piece's blocks: Enable and OnlyOne look alike.
enum class BlockLook : uint8_t { Normal, Grey, Bright };
constexpr BlockLook LookOf(GroupStatus status) {
    return status == GroupStatus::Disable  ? BlockLook::Grey
           : status == GroupStatus::Bright ? BlockLook::Bright
                                           : BlockLook::Normal;
}

// An offered piece: small in its tray slot, full size and lifted above the finger while dragged.
class BlockGroup : public engine::Component, public TarnFramework::PoolReset {
  public:
    static inline engine::Event<BlockGroup*> GroupTouchedEvent;
    static inline engine::Event<BlockGroup*> GroupDragEvent;
    static inline engine::Event<BlockGroup*> GroupPutEvent;

    // Layout: blocks at half size in the tray, nearly full size while dragged; long shapes shrink in the
    // tray so they fit their slot.
    static constexpr float kTrayBlockScale = 0.5f;
    static constexpr float kDragBlockScale = 0.95f;
    static constexpr float kFourLongTrayScale = 0.85f;
    static constexpr float kFiveLongTrayScale = 0.7f;
    // Dragging: the lift grows by the piece's height above its slot divided by this; the pivot never goes
    // below this world y; a piece that is let go returns to its slot in this time.
    static constexpr float kLiftDivisor = 3.5f;
    static constexpr float kLowestDragY = -10.0f;
    static constexpr float kReturnSeconds = 0.3f;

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
    // InitWithData and then SetOriginColor(color), each block's sprite set once.
    void InitWithData(const BlockGroupData& data, BlockColorType color);
    // The cells of its blocks (their Delta) as the fit test sees them.
    const ShapeMask& Shape() const { return shape_; }
    // BoardModel::PlacesOn for its shape. The last answer is kept: a new tray is tested three times against
    // one board.
    BoardBits PlacesOn(BoardBits free);
    void OnTheMouseDown();
    void OnTheMouseDrag();
    void OnTheMouseUp();
    void Smaller();
    void Larger();
    void RefreshCubeScale();
    void ResetPosition();
    bool EnablePut() const;
    void SetStatus(GroupStatus status) {
        Status = status;
        // Only the piece sets its blocks' looks while they are offered, so blocks that show the look already
        // are not visited again.
        if (blocksLookKnown_ && LookOf(status) == blocksLook_ && cubes.size() == blocksLookCount_) return;
        ShowOnBlocks(status);
    }
    // Its blocks' looks were changed from outside (they were put down on the board): the next SetStatus
    // sets every block again.
    void ForgetBlockLooks() { blocksLookKnown_ = false; }
    void SetOriginColor(BlockColorType color);
    void SetTargetColor(BlockColorType color);
    void ShowThisBlockSelected(bool show);
    void SetCubeAlpha(float alpha);
    void SetCubeUp();
    engine::Vec3 GetGroupCenter() const;
    // The colour shown by the first block (the piece's colour while it is offered).
    BlockColorType FirstBlockColor() const;
    // Back to the template's piece: no shape, no blocks, no place, no hint, no lift, no move under way, a
    // touch area that takes touches.
    void OnPoolReset(const engine::Component& templateComponent) override;

  protected:
    void OnDestroy() override;

  private:
    void MakeBlocks(const BlockGroupData& data, const BlockColorType* color);
    bool Refused() const;
    ShapeMask shape_;
    BoardBits placesFree_ = 0, places_ = 0;  // the last PlacesOn
    bool placesKnown_ = false;
    void ShowOnBlocks(GroupStatus status);
    // The look the last SetStatus gave all `blocksLookCount_` blocks, while no block has joined since.
    bool blocksLookKnown_ = false;
    BlockLook blocksLook_ = BlockLook::Normal;
    std::size_t blocksLookCount_ = 0;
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
