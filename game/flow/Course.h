#pragma once
#include <memory>

#include "engine/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Game {

class BlockGroup;

// The lesson's guide overlay: a finger that drags a translucent copy of the piece (the ghost) from its tray
// slot to its drop point, over and over, and a light on the slot of the piece to take.
class Course : public engine::Component {
  public:
    // The finger rests this long before it moves, and this long at the drop point.
    static constexpr float kMoveWaitSeconds = 0.6f;
    static constexpr float kMoveRestSeconds = 0.5f;
    // The ghost shows this long after the move starts, as a piece picked up under the finger would.
    static constexpr float kGhostHiddenSeconds = 0.3f;
    static constexpr float kLightDelaySeconds = 0.3f;
    // A dragged piece hangs above the finger; the ghost does too.
    static constexpr engine::Vec3 kGhostAboveFinger{0, 1.17f, 0};
    // Where a ghost waits out of sight.
    static constexpr engine::Vec3 kGhostParked{1000, 0, 0};

    engine::Ref<engine::GameObject> finger;
    engine::Ref<engine::GameObject> mask;
    engine::Ref<engine::ParticleSystem> particle;  // the light
    engine::Ref<engine::Text> txtDesc;             // its parent is the description panel
    engine::Ref<engine::UiImage> extraImg;
    engine::Ref<BlockGroup> sthOnFinger;  // the ghost
    std::shared_ptr<engine::Sequence> fingerMoveSq;
    float _curTime = 0;
    engine::RoutineHandle _curCor;

    void OnCourseForSingleFingerMove(engine::Vec3 startPos, engine::Vec3 endPos, float duration);
    void CloseCourse();
    void OnLight(engine::Vec3 pos);
    void SetLightActive(bool active);
    engine::Routine DelayLight();

  protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnMoveStarted();
    void OnMoveEnded();
    void KillFingerMove();
    void SetDescriptionActive(bool active);
    void DestroyGhost();
};

}  // namespace Game
