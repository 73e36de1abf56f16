/*
 * Pointer clicks and scripted calls share one check: onClick fires only while active and
 * interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Click();
}

}  // namespace engine
