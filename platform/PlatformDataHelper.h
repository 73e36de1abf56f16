#pragma once
#include <string>

#include "engine/json/Json.h"

namespace Game {

// Reads the platform data the host supplies; every key has a default for running without a host.
class PlatformDataHelper {
  public:
    static bool IsRedVersion();
    static bool IsDebug();
    static std::string GetChannel();    // "kChannel", "VIVO" when absent
    static std::string GetNickname();   // "kNickname", empty when absent
    static std::string GetAvatarUrl();  // "kAvatarUrl", empty when absent
    // The platform flags the device as untrusted ("kDeviceUntrusted"); the game server is then not asked.
    static bool IsDeviceUntrusted();
    // The platform data object, replaced when the host answers.
    static void SetPlatformData(engine::Json data);
    static const engine::Json& PlatformData();
};

}  // namespace Game
