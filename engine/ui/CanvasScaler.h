#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Sets the scale factor of the canvas on the same object: canvas units per screen pixel. The canvas's root
// rect is then the screen size divided by the factor; canvases nested inside it inherit the scale.
class CanvasScaler : public Component {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  // blend of the width and height ratios (in log2 space) by matchWidthOrHeight
        Expand,              // the whole reference resolution stays visible: the smaller ratio
        Shrink,              // the reference resolution covers the screen: the larger ratio
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1;  // ConstantPixelSize
    Vec2 referenceResolution{720, 1280};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;  // 0 = width, 1 = height

    // The factor for a screen of `screen` pixels; 1 when the inputs make no sense.
    float ComputeScaleFactor(Vec2 screen) const;
};

}  // namespace engine
