/*
 * Shrinks an image by area averaging. An image that is null, empty or already small enough comes
 * back as the same pointer, and so does any image when the limit is zero or less, so a caller may
 * not assume it got a copy. Otherwise one scale factor sets both new sides, and each destination
 * pixel sums the source pixels under it, weighted by covered area and alpha.
 */
#include "engine/render/ImageScale.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

std::shared_ptr<Image> ShrinkToFit(std::shared_ptr<Image> image, int maxSide) {
    if (!image || image->empty() || maxSide <= 0) return image;
    const int sw = image->width(), sh = image->height();
    if (sw <= maxSide && sh <= maxSide) return image;
    // The longer side sets the factor: 200x100 with a limit of 50 gives 0.25 and so 50x25. The
    // floor of 1 keeps thin images alive, as 1000x1 at a limit of 100 would round to height 0.
    const double k = static_cast<double>(maxSide) / std::max(sw, sh);
    const int dw = std::max(1, static_cast<int>(std::lround(sw * k)));
    const int dh = std::max(1, static_cast<int>(std::lround(sh * k)));
    auto out = Image::Make(dw, dh);
    Rgba8* dst = out->MutableData();
    // Area averaging: destination pixel (x, y) covers source [x * sw / dw, (x + 1) * sw / dw) and likewise
    // in y; partly covered source pixels count by the part covered.
    const double fx = static_cast<double>(sw) / dw, fy = static_cast<double>(sh) / dh;
    for (int y = 0; y < dh; ++y) {
        const double y0 = y * fy, y1 = (y + 1) * fy;
        for (int x = 0; x < dw; ++x) {
            const double x0 = x * fx, x1 = (x + 1) * fx;
            double r = 0, g = 0, b = 0, a = 0, area = 0;
            // The min with the source size stops rounding in y1 from reaching a row past the end.
            for (int sy = static_cast<int>(y0); sy < std::min(sh, static_cast<int>(std::ceil(y1))); ++sy) {
                const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
                const Rgba8* row = image->Row(sy);
                for (int sx = static_cast<int>(x0); sx < std::min(sw, static_cast<int>(std::ceil(x1)));
                     ++sx) {
                    const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
                    const Rgba8 p = row[sx];
                    const double pa = w * p.a;
                    r += pa * p.r;
                    g += pa * p.g;
                    b += pa * p.b;
                    a += pa;
                    area += w;
                }
            }
            Rgba8& d = dst[static_cast<size_t>(y) * dw + x];
            // With no alpha in the area there is no colour to recover, and the division would be
            // by zero.
            if (a > 0) {
                d.r = static_cast<uint8_t>(std::lround(r / a));
                d.g = static_cast<uint8_t>(std::lround(g / a));
                d.b = static_cast<uint8_t>(std::lround(b / a));
            }
            d.a = static_cast<uint8_t>(std::lround(area > 0 ? a / area : 0));
        }
    }
    return out;
}

}  // namespace engine
