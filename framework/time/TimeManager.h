#pragma once
#include "engine/core/DateTime.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// The service clock. Until the trusted time source is wired in it follows the device clock.
class TimeManager : public SceneSingleton<TimeManager> {
  public:
    static engine::DateTime Now() { return engine::Engine::Current().DeviceNow(); }
    static engine::DateTime Today() { return Now().Date(); }
};

}  // namespace TarnFramework
