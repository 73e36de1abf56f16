#pragma once
#include <optional>

#include "engine/core/Math.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Conversions between screen pixels (bottom-left origin) and UI rects. Canvases lay out in screen space in
// both render modes, so the camera argument (the canvas's event camera, or none) does not change the result;
// it is taken so that call sites read the same for either mode.
struct RectTransformUtility {
    // The screen point in `rect`'s local space (pivot at the origin); false when it cannot be mapped.
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vec2 screen, Camera* cam,
                                                   Vec2& local);
    // The screen point on `rect`'s plane in the engine's world space (the Transform's).
    static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vec2 screen, Camera* cam,
                                                   Vec3& world);
    static bool RectangleContainsScreenPoint(RectTransform* rect, Vec2 screen, Camera* cam = nullptr);
    // Where a world point of a scene shows on screen: through `cam`, or unchanged for UI world space.
    static Vec2 WorldToScreenPoint(Camera* cam, Vec3 world);
};

// Screen centre (pixels, bottom-left origin) of an active UI object's rect, where a tap on it lands; empty
// when the object is missing, inactive or not a UI node.
std::optional<Vec2> FindUiObjectScreenCenter(GameObject* obj);

}  // namespace engine
