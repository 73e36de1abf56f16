#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

// At most one of its toggles is on; with allowSwitchOff false, clicking the one that is on keeps it on.
class ToggleGroup : public Component {
  public:
    bool allowSwitchOff = false;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    // Turns the others off because `toggle` came on.
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;

  private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
