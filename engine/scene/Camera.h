#pragma once
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Orthographic camera looking down +z. Screen coordinates are pixels from the bottom-left corner.
class Camera : public Component {
  public:
    Camera() { SetRole(Role::Camera); }

    float orthographicSize = 5;  // half the visible height in world units
    float depth = 0;             // higher draws later
    float farClipPlane = 1000;
    int cullingMask = ~0;  // layers drawn
    bool clearDepthOnly = false;
    Color backgroundColor = Color::Black();

    // The first enabled camera on an object named "Main Camera", else the first enabled camera.
    static Camera* main();

    float aspect() const;
    float viewHeight() const { return orthographicSize * 2; }
    float viewWidth() const { return viewHeight() * aspect(); }
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    float PixelsPerUnit() const;
};

// Axis-aligned box in the object's space; its world bounds follow the transform.
class BoxCollider2D : public Component {
  public:
    BoxCollider2D() { SetRole(Role::Collider2D); }

    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    Rect bounds() const;
    bool OverlapPoint(Vec2 world) const { return bounds().Contains(world); }
};

}  // namespace engine
