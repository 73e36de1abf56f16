/*
 * Derives a rasterising request from a text command and later places the resulting image. Both
 * steps read the same box: TextRequestFor takes its limits from it, and TextQuad aligns the image
 * inside it.
 */
#include "engine/render/TextPlacement.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextRequest TextRequestFor(const TextCmd& cmd) {
    TextRequest req;
    req.utf8 = cmd.utf8;
    req.sizePx = cmd.sizePx;
    req.color = cmd.color;
    req.align = cmd.hAlign;
    req.outline = cmd.outline;
    req.shadow = cmd.shadow;
    if (cmd.wrap && cmd.box.width > 0) req.wrapWidth = static_cast<int>(cmd.box.width);
    if (cmd.overflow == Overflow::Truncate) {
        // At least 1, because LayoutOptions treats 0 as no limit and a collapsed box must still
        // truncate.
        req.maxWidth = std::max(1, static_cast<int>(cmd.box.width));
        req.maxHeight = std::max(1, static_cast<int>(cmd.box.height));
    }
    return req;
}

Affine TextQuad(const TextCmd& cmd, const TextImage& image) {
    // Share of the free space placed before the image: a box of 100 and an image of 40 give
    // offsets 0, 30 or 60.
    const float kx = cmd.hAlign == HAlign::Left ? 0.f : cmd.hAlign == HAlign::Center ? 0.5f : 1.f;
    const float ky = cmd.vAlign == VAlign::Top ? 0.f : cmd.vAlign == VAlign::Middle ? 0.5f : 1.f;
    // Whole pixels keep unrotated text on the exact 1:1 path.
    const float x = std::round(cmd.box.x + (cmd.box.width - image.size.x) * kx) - image.origin.x;
    // Alignment uses image.size, while the quad spans the full bitmap shifted back by its origin.
    const float y = std::round(cmd.box.y + (cmd.box.height - image.size.y) * ky) - image.origin.y;
    const float w = image.image ? static_cast<float>(image.image->width()) : 0.f;
    const float h = image.image ? static_cast<float>(image.image->height()) : 0.f;
    Affine xf = Affine::FromRect({x, y, w, h});
    if (cmd.rotationDeg != 0 && std::isfinite(cmd.rotationDeg))
        xf = xf.RotatedAbout(cmd.box.center(), cmd.rotationDeg);
    return xf;
}

}  // namespace engine
