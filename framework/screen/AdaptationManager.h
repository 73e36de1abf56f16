#pragma once
#include "engine/core/Event.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// Measures the screen and tells the adaptation components when it changes.
class AdaptationManager : public SceneSingleton<AdaptationManager> {
public:
    static inline engine::Event<> onScreenResize;
};

}  // namespace TarnFramework
