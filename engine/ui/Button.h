#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Raises onClick when pressed and released on it while interactable. A press that slides off and is released
// elsewhere, or that turns into a drag of a scroll view around it, does not click.
class Button : public Selectable, public PointerClickHandler {
  public:
    Event<> onClick;

    // Clicks as the pointer would (nothing happens when it is not interactable or not active).
    void Click();
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
