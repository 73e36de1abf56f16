#pragma once
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Look.h"
#include "engine/render/RectI.h"
#include "engine/scene/Transform.h"

namespace engine {

// What a graphic needs to draw itself: its rect, where that lands in the draw list's pixels (top-left origin,
// y down), the alpha of the canvas groups above it, and the clip of the masks above it.
struct UiDrawContext {
    DrawList* out = nullptr;
    Affine2D toPixels;  // local UI space -> draw-list pixels
    Rect rect;          // the node's local rect
    float alpha = 1;
    std::optional<RectI> clip;
};

// A 1x1 white image, for flat colour drawn through sprite commands.
const ImageRef& UiWhitePixel();

// Appends `image` (its `src` pixels; empty = whole image) stretched over local rect `local`. Without an image
// it draws flat colour: an axis-aligned rect command (rounded by `radius` pixels) when it can, else a quad.
void EmitUiQuad(const UiDrawContext& ctx, const ImageRef& image, const Rect& src, const Rect& local,
                Color tint, Look look = Look::Normal, float radius = 0,
                const std::optional<RectI>& clip = std::nullopt);

}  // namespace engine
