#pragma once

namespace engine {

class Camera;
class DrawList;

// Something drawn in screen space: a UI canvas. Layers with a camera are drawn right after that camera's
// world; layers without one (overlays) after every camera. Within a group, lower sorting orders first.
class ScreenLayer {
  public:
    virtual ~ScreenLayer() = default;
    virtual int LayerSortingOrder() const = 0;
    virtual Camera* LayerCamera() const = 0;
    virtual bool LayerVisible() const = 0;
    // Appends the layer's commands in screen pixels (top-left origin, y down).
    virtual void DrawLayer(DrawList& out) = 0;
};

}  // namespace engine
