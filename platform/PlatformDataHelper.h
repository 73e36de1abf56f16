#pragma once
#include <string>

#include "engine/json/Json.h"

namespace Game {

// Reads the platform data the host supplies; every key has a default for running without a host.
class PlatformDataHelper {
  public:
    static bool IsRedVersion();
    static bool IsDebug();
    // The platform data object, replaced when the host answers.
    static void SetPlatformData(engine::Json data);
    static const engine::Json& PlatformData();
};

}  // namespace Game
