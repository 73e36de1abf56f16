#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Game {

// A one-line message that fades in while rising, stays, and fades out, then hides itself (real time, so it
// also runs while the game is paused). The game's own copy of the framework's tip.
class TipText : public engine::Component {
  public:
    static constexpr float kFadeIn = 0.5f;
    static constexpr float kRise = 50;
    static constexpr float kHold = 1;
    static constexpr float kFadeOut = 1;

    engine::Ref<engine::Text> tipText;
    engine::Ref<engine::CanvasGroup> group;

    void Show(const std::string& text);

  private:
    engine::Vec3 rest_{};  // where the group rises from
    bool hasRest_ = false;
};

}  // namespace Game
