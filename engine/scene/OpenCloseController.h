#pragma once
#include <functional>
#include <string>

#include "engine/scene/Animator.h"

namespace engine {

// The usual dialog controller: "Open" grows the object from `openFromScale` with an overshoot while fading
// it in, "Close" shrinks it to `closeToScale` while fading it out, and the bool "IsOpen" (true by default)
// switches between them. `fade` sets the object's alpha (e.g. a UI group's); without it the clips fade the
// object's sprite renderers.
struct OpenCloseLook {
    float openSeconds = 0.3f;
    float closeSeconds = 0.2f;
    float openFromScale = 0.6f;
    float closeToScale = 0.8f;
    std::function<void(GameObject&, float)> fade;
    std::string scalePath;  // the child that grows and shrinks ("" is the object itself)
};
AnimatorControllerRef MakeOpenCloseController(const OpenCloseLook& look = {});

}  // namespace engine
