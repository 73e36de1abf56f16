#pragma once
#include <span>
#include <string_view>

namespace engine {

// Easing curves: each maps progress 0..1 to eased progress, exactly 0 at 0 and 1 at 1 (Back and Elastic
// overshoot in between).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Progress is clamped to 0..1 first, so both ends are exact for every curve.
float EvaluateEase(Ease ease, float t);

// Names as written in the enum ("OutQuad"); matching ignores case. Unknown names give `fallback`.
Ease EaseFromName(std::string_view name, Ease fallback = Ease::OutQuad);
std::string_view EaseName(Ease ease);
std::span<const Ease> AllEases();

}  // namespace engine
