#pragma once
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace TarnFramework {

// A short message that rises and fades in, holds, fades out and hides itself (on real time, so it also runs
// paused).
class TipText : public engine::Component {
  public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;

    void Show(const std::string& text);

  private:
    engine::Vec3 rest_{};  // where the group rises from
    bool hasRest_ = false;
};

}  // namespace TarnFramework
