#pragma once
#include "engine/render/Look.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or flat colour without one) drawn over the node's rect, tinted by `color`.
// Simple stretches it (optionally keeping the sprite's aspect), Sliced keeps `border` sprite pixels at each
// edge unstretched (9-slice), Filled shows `fillAmount` of it: a horizontal or vertical part starting at
// `fillOrigin` (Left/Right, Bottom/Top), or a radial sweep starting from the centre towards `fillOrigin`.
class UiImage : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    enum class FillOrigin { Left, Right, Bottom, Top };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };

    SpriteRef sprite;
    Type type = Type::Simple;
    Look look = Look::Normal;
    bool preserveAspect = false;
    float cornerRadius = 0;  // flat colour only, canvas units
    // Sliced.
    Border border;
    bool fillCenter = true;
    float pixelsPerUnitMultiplier = 1;  // higher makes the borders thinner
    // Filled.
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;

    // Sizes the rect to the sprite's pixels.
    void SetNativeSize();
    void Populate(const UiDrawContext& ctx) override;

  private:
    Rect AspectRect(const Rect& r) const;
    void DrawSliced(const UiDrawContext& ctx, const Rect& r, Color c) const;
    void DrawFilled(const UiDrawContext& ctx, const Rect& r, Color c) const;
    void DrawRadial(const UiDrawContext& ctx, const Rect& r, Color c, float amount) const;
    ImageRef Texture() const { return sprite ? sprite->image : nullptr; }
    Rect Source() const;
};

}  // namespace engine
