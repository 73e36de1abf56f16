#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SkeletonAnimation.h"

namespace TarnFramework {

// Starts its object's skeletal animation each time the object becomes active, switches animations by name
// and reports every completion.
class SkeletalAutoPlay : public engine::Component {
  public:
    bool playStart = true;
    engine::Event<> onCompleteEvent;

    void SetAnimation(const std::string& animName);
    const std::string& animationName() const { return _animationName; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Bind();

    engine::Ref<engine::SkeletonAnimation> _animation;
    std::string _animationName;
    bool _loop = false;

  private:
    void OnComplete(const std::string&) { onCompleteEvent.Invoke(); }
    engine::Routine PlayNextFrame();
};

// The same for an animation on a user-interface canvas; it can be re-initialised.
class UiSkeletalAutoPlay : public SkeletalAutoPlay {
  public:
    void InitAnimation();
};

}  // namespace TarnFramework
