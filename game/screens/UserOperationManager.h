#pragma once
#include <string>

#include "engine/scene/SkeletonAnimation.h"
#include "framework/core/MonoSimpleSingleton.h"

namespace Game {

// Draws a ripple wherever the screen is touched, above the popups; it lives across scene changes and
// reuses one ripple for every touch.
class UserOperationManager : public TarnFramework::MonoSimpleSingleton<UserOperationManager> {
  public:
    static inline const std::string kRippleName = "TouchSg";

    engine::Ref<engine::SkeletonAnimation> _touchAnim;

    // The one manager of the run, made on first call.
    static UserOperationManager* Create();

  protected:
    void OnAwake() override;
    void Update() override;

  private:
    void ShowRipple(engine::Vec2 screen);
};

}  // namespace Game
