/*
 * Draws the chosen part of the image over the node's rect, or a plain quad in the draw colour when
 * there is no image.
 */
#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Populate(const UiDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    if (!texture || texture->empty()) {
        EmitUiQuad(ctx, nullptr, {}, ctx.rect, c);
        return;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Fractions become pixels: {0.5, 0, 0.5, 1} of a 200 by 100 image is {100, 0, 100, 100}.
    const Rect src{uvRect.x * w, uvRect.y * h, uvRect.width * w, uvRect.height * h};
    if (!(src.width > 0 && src.height > 0)) return;
    EmitUiQuad(ctx, texture, src, ctx.rect, c);
}

}  // namespace engine
