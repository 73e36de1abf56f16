/*
 * Declares a two-state control whose state, checkmark, group and listeners are kept in step
 * through a private Set.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// A switch flipped by clicks. `graphic` (a checkmark) is enabled while it is on.
class Toggle : public Selectable, public PointerClickHandler {
  public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    // Silences the group too: toggles switched off because this one came on do not notify either.
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    // Null leaves the current group. Joining while on switches the new group's other toggles off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
