/*
 * Flips an on/off state on click and keeps the checkmark and group in step. Changes pass through
 * Set, which updates the state before telling the group and then the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (ToggleGroup* old = group_.get()) old->Unregister(this);
    group_ = group;
    if (!group) return;
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Update() {
    Selectable::Update();
    // The checkmark may have been set after the toggle was enabled.
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    // The lit toggle of a group that forbids all-off ignores its own click.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ShowGraphic();
    // Turning the others off may run listeners that destroy this toggle, so self is tested before
    // its own event fires.
    Ref<Toggle> self(this);
    if (on)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(this, notify);
    if (notify && self) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

}  // namespace engine
