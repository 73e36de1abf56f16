/*
 * Turns pointer events and interactable changes into a tint or scale that fades between states.
 * The event handlers set two flags, CurrentState folds them with IsInteractable into one state,
 * and RefreshVisual records where the fade starts and ends. Update advances the fade and Apply
 * writes the blend to the target. shown_ holds the state last aimed at, so comparing it with
 * CurrentState tells whether a new fade is due.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMath.h"

namespace engine {

void Selectable::Awake() {
    Target();
}

Graphic* Selectable::Target() {
    // The graphic may be added after the control.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    return targetGraphic.get();
}

void Selectable::OnEnable() {
    shown_ = CurrentState();
    RefreshVisual(true);
}

// Ends any fade at once and clears both pointer flags, so a control disabled while held does not
// come back pressed.
void Selectable::OnDisable() {
    pressed_ = inside_ = false;
    shown_ = State::Normal;
    fade_ = 1;
    if (Graphic* g = Target(); g && transition == Transition::ColorTint) g->transitionTint = Color::White();
    if (transition == Transition::Scale)
        if (auto* rt = GetComponent<RectTransform>()) rt->feedbackScale = 1;
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    if (!on) pressed_ = false;
    RefreshVisual(false);
}

// Walks from this node to the root. A CanvasGroup with ignoreParentGroups ends the walk, so a
// blocking group higher up no longer counts, but its own interactable flag is checked first.
bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || !g->isActiveAndEnabled()) continue;
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) return true;
        }
    }
    return true;
}

Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    return pressed_ && inside_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    inside_ = true;
    RefreshVisual(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    RefreshVisual(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    inside_ = true;
    RefreshVisual(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    inside_ = false;
    RefreshVisual(false);
}

void Selectable::Update() {
    // Catches changes that reach no handler here, such as a CanvasGroup above being switched off
    // or on.
    if (CurrentState() != shown_) RefreshVisual(false);
    if (fade_ >= 1) return;
    const float d = colors.fadeDuration;
    // With a fadeDuration of 0.1 s, a 0.02 s frame adds 0.2, so the fade takes about five frames.
    // A zero or non-finite duration finishes at once.
    fade_ = d > 0 && std::isfinite(d) ? std::min(1.f, fade_ + Time::unscaledDeltaTime() / d) : 1.f;
    Apply(fade_);
}

void Selectable::RefreshVisual(bool instant) {
    const State s = CurrentState();
    if (!instant && s == shown_ && fade_ >= 1) return;
    shown_ = s;
    Color tint = s == State::Pressed    ? colors.pressed
                 : s == State::Disabled ? colors.disabled
                                        : colors.normal;
    const float k = uimath::Safe(colors.colorMultiplier, 1);
    // The multiplier scales alpha as well: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
    tint = {tint.r * k, tint.g * k, tint.b * k, tint.a * k};
    const float scale = s == State::Pressed ? pressedScale : s == State::Disabled ? disabledScale : 1.f;
    // Start from what is shown now so an interrupted fade does not jump.
    if (Graphic* g = Target()) fromTint_ = g->transitionTint;
    if (auto* rt = GetComponent<RectTransform>()) fromScale_ = rt->feedbackScale;
    toTint_ = tint;
    toScale_ = uimath::Safe(scale, 1);
    fade_ = instant || !(colors.fadeDuration > 0) ? 1.f : 0.f;
    Apply(fade_);
}

void Selectable::Apply(float t) {
    if (transition == Transition::ColorTint) {
        if (Graphic* g = Target())
            g->transitionTint = {Lerp(fromTint_.r, toTint_.r, t), Lerp(fromTint_.g, toTint_.g, t),
                                 Lerp(fromTint_.b, toTint_.b, t), Lerp(fromTint_.a, toTint_.a, t)};
    } else if (transition == Transition::Scale) {
        if (auto* rt = GetComponent<RectTransform>()) rt->feedbackScale = Lerp(fromScale_, toScale_, t);
    }
}

}  // namespace engine
