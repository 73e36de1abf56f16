#pragma once
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDraw.h"

namespace engine {

// Something a canvas draws for its node (one per object) and, with raycastTarget, something that takes
// pointer presses. Adds a RectTransform to its object if there is none.
class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplied into the colour by a Selectable's colour transition, so scripts keep `color` to themselves.
    Color transitionTint = Color::White();

    RectTransform* rectTransform();
    // Appends this graphic's commands.
    virtual void Populate(const UiDrawContext& ctx) = 0;
    // Whether a point in local space hits; the node's whole rect by default.
    virtual bool HitTest(Vec2 local, const Rect& rect) const { return rect.Contains(local); }

  protected:
    void Awake() override;
    void OnDestroy() override;
    // The colour to draw with under canvas-group alpha `alpha`.
    Color DrawColor(float alpha) const;

  private:
    Ref<RectTransform> rect_;
};

}  // namespace engine
