#pragma once
#include "engine/Engine.h"
#include "engine/scene/Input.h"

namespace TarnFramework {

struct CanvasExtensions {
    // Whether the pointer is over a UI element (touches there do not pick up pieces).
    static bool IsPointerOverUIObject() { return engine::Engine::Current().input().IsPointerOverUI(); }
};

}  // namespace TarnFramework
