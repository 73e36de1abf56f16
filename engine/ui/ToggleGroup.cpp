/*
 * Tracks a set of toggles and, when one comes on, switches the rest off. Entries whose toggle is
 * gone are skipped when reading and dropped when toggles join or leave.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
    if (!toggle) return;
    // Removing the toggle first keeps it listed once, at the end.
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
    toggles_.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
    std::erase_if(toggles_, [toggle](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
    // A copy: turning one off runs callbacks that may regroup toggles.
    const auto list = toggles_;
    for (const auto& t : list)
        if (t && t.get() != toggle && t->isOn()) {
            if (notify)
                t->SetIsOn(false);
            else
                t->SetIsOnWithoutNotify(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return ActiveToggle() != nullptr;
}

// With several on, the first in the list wins.
Toggle* ToggleGroup::ActiveToggle() const {
    for (const auto& t : toggles_)
        if (t && t->isOn()) return t.get();
    return nullptr;
}

}  // namespace engine
