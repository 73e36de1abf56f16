/*
 * Turns a local UI rect into a single draw-list command, a rounded rect or a textured quad.
 */
#include "engine/ui/UiDraw.h"

#include <cmath>

#include "engine/ui/UiMath.h"

namespace engine {

const ImageRef& UiWhitePixel() {
    static const ImageRef white = Image::Make(1, 1, Rgba8{255, 255, 255, 255});
    return white;
}

void EmitUiQuad(const UiDrawContext& ctx, const ImageRef& image, const Rect& src, const Rect& local,
                Color tint, Look look, float radius, const std::optional<RectI>& clip) {
    // The negated comparisons also drop NaN alpha and sizes.
    if (!ctx.out || !(tint.a > 0) || !(local.width > 0) || !(local.height > 0)) return;
    // A clip passed in replaces the context's, so callers intersect the two first.
    const std::optional<RectI>& c = clip ? clip : ctx.clip;
    const Affine xf = uimath::QuadOf(ctx.toPixels, local);
    if (!std::isfinite(xf.a) || !std::isfinite(xf.b) || !std::isfinite(xf.c) || !std::isfinite(xf.d) ||
        !std::isfinite(xf.tx) || !std::isfinite(xf.ty))
        return;
    if (!image) {
        // A rect command cannot show rotation or mirroring; those cases become a white quad,
        // without rounding.
        if (std::fabs(xf.b) < 1e-4f && std::fabs(xf.c) < 1e-4f && xf.a > 0 && xf.d > 0) {
            // Square root of the area scale: a determinant of 4 gives 2, so radius 5 becomes 10
            // pixels.
            const float scale =
                std::sqrt(std::fabs(ctx.toPixels.a * ctx.toPixels.d - ctx.toPixels.b * ctx.toPixels.c));
            ctx.out->Add(
                RectCmd{{xf.tx, xf.ty, xf.a, xf.d}, tint, std::max(0.f, uimath::Safe(radius)) * scale, c});
            return;
        }
        ctx.out->Add(SpriteCmd{UiWhitePixel(), {}, xf, tint, Look::Normal, c});
        return;
    }
    ctx.out->Add(SpriteCmd{image, src, xf, tint, look, c});
}

}  // namespace engine
