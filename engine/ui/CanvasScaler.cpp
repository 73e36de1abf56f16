/*
 * Turns a screen size into a scale factor, either fixed or derived from the screen's ratios to a
 * reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    float s = 1;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        s = scaleFactor;
    } else {
        const float rx = screen.x / referenceResolution.x, ry = screen.y / referenceResolution.y;
        // Written as !(r > 0) so that NaN is rejected as well, before log2 or the comparisons see
        // it.
        if (!(rx > 0) || !(ry > 0) || !std::isfinite(rx) || !std::isfinite(ry)) return 1;
        switch (screenMatchMode) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                const float t =
                    std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.f, 1.f) : 0.f;
                // Blending logarithms treats doubling and halving alike: rx = 2, ry = 0.5 and t =
                // 0.5 give 2^0 = 1, not 1.25.
                s = std::exp2(std::log2(rx) + (std::log2(ry) - std::log2(rx)) * t);
                break;
            }
            case ScreenMatchMode::Expand:
                s = std::min(rx, ry);
                break;
            case ScreenMatchMode::Shrink:
                s = std::max(rx, ry);
                break;
        }
    }
    return std::isfinite(s) && s > 1e-4f ? s : 1.f;
}

}  // namespace engine
