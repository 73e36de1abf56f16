#pragma once
#include <cstdint>

#include "engine/render/Image.h"

namespace engine {

// How a sprite's colours are shown. Grey: desaturated and darker (unusable). Bright: lifted towards white
// (highlighted, about to clear). Every backend uses ApplyLook so they agree pixel for pixel.
enum class Look : uint8_t { Normal, Grey, Bright };

inline constexpr float kGreyDesaturate = 0.85f;  // share of the colour replaced by its luma
inline constexpr float kGreyDarken = 0.62f;      // brightness kept after desaturation
inline constexpr float kBrightLift = 0.45f;      // share of the distance to white added

// Straight-alpha pixel in, straight-alpha pixel out; alpha is kept.
inline Rgba8 ApplyLook(Rgba8 p, Look look) {
    if (look == Look::Normal) return p;
    if (look == Look::Grey) {
        // Integer luma (Rec. 601 weights, scaled by 256).
        const int y = (p.r * 77 + p.g * 150 + p.b * 29) >> 8;
        const int keep = static_cast<int>((1.f - kGreyDesaturate) * 256.f);
        const int dark = static_cast<int>(kGreyDarken * 256.f);
        auto ch = [&](int c) {
            return static_cast<uint8_t>((((c * keep + y * (256 - keep)) >> 8) * dark) >> 8);
        };
        return {ch(p.r), ch(p.g), ch(p.b), p.a};
    }
    const int lift = static_cast<int>(kBrightLift * 256.f);
    auto ch = [&](int c) { return static_cast<uint8_t>(c + (((255 - c) * lift) >> 8)); };
    return {ch(p.r), ch(p.g), ch(p.b), p.a};
}

}  // namespace engine
