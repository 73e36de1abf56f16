#pragma once
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// Base of the controls: interactable state (its own flag and the CanvasGroups above it) and the visual
// feedback of normal / pressed / disabled, as a colour tint of the target graphic or a scale of the node.
// Transitions run on unscaled time so paused games still animate their menus.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
  public:
    enum class Transition { None, ColorTint, Scale };
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1;
        float fadeDuration = 0.1f;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    float pressedScale = 0.92f;  // Scale transition
    float disabledScale = 1;
    Ref<Graphic> targetGraphic;  // the graphic on this object when not set

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and every CanvasGroup above it allow interaction.
    bool IsInteractable() const;
    // Held down with the pointer still on it.
    bool isPressed() const { return pressed_ && inside_ && IsInteractable(); }

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Moves the visuals to the current state, at once or over the fade duration.
    void RefreshVisual(bool instant);

  private:
    enum class State { Normal, Pressed, Disabled };
    State CurrentState() const;
    void Apply(float t);
    Graphic* Target();

    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    State shown_ = State::Normal;
    Color fromTint_ = Color::White(), toTint_ = Color::White();
    float fromScale_ = 1, toScale_ = 1;
    float fade_ = 1;  // 0..1 through the current transition
};

}  // namespace engine
