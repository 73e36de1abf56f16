/*
 * Draws a fixed set of avatar pictures in memory and keeps them as PNG bytes. The constructor
 * renders and encodes each one once, and later requests only get a pointer to the stored bytes,
 * which stays valid as long as the object lives.
 */
#include "devserver/Avatars.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "devserver/Png.h"

namespace devserver {
namespace {

struct Rgb {
    double r, g, b;
};

// Converts HSL to RGB, with h in degrees and the rest in 0..1. Hue 0 at 0.55 and 0.55 gives a =
// 0.2475, so red is 0.7975 and green and blue are 0.3025.
Rgb Hue(double h, double saturation, double lightness) {
    auto channel = [&](double n) {
        const double k = std::fmod(n + h / 30.0, 12.0);
        const double a = saturation * std::min(lightness, 1.0 - lightness);
        return lightness - a * std::max(-1.0, std::min({k - 3.0, 9.0 - k, 1.0}));
    };
    return {channel(0), channel(8), channel(4)};
}

// A head-and-shoulders silhouette on a coloured disc; each index has its own hue.
std::vector<std::uint8_t> Draw(int index) {
    const int n = AvatarImages::kSize;
    const Rgb back = Hue(index * 360.0 / AvatarImages::kCount, 0.55, 0.55);
    const Rgb figure = Hue(index * 360.0 / AvatarImages::kCount, 0.35, 0.92);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // The added 0.5 samples pixel centres, which keeps the disc symmetric. y grows
            // downward, so adding to cy below moves the head up.
            const double cx = x + 0.5 - n / 2.0, cy = y + 0.5 - n / 2.0;
            const bool inDisc = cx * cx + cy * cy <= (n / 2.0) * (n / 2.0);
            const double hx = cx, hy = cy + n * 0.08;
            const bool head = hx * hx + hy * hy <= (n * 0.18) * (n * 0.18);
            const double sx = cx / (n * 0.34), sy = (cy - n * 0.42) / (n * 0.26);
            const bool shoulders = sx * sx + sy * sy <= 1.0;
            const Rgb c = (head || shoulders) ? figure : back;
            auto* p = &pixels[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            // The shoulder ellipse runs past the disc and the image's lower edge; zero alpha hides
            // whatever lies outside the disc.
            p[3] = inDisc ? 255 : 0;
        }
    }
    return pixels;
}

}  // namespace

AvatarImages::AvatarImages() {
    for (int i = 0; i < kCount; ++i) images_.push_back(EncodePng(kSize, kSize, Draw(i)));
}

const std::string* AvatarImages::Png(int index) const {
    if (index < 0 || index >= kCount) return nullptr;
    return &images_[static_cast<std::size_t>(index)];
}

}  // namespace devserver
