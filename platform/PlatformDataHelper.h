#pragma once
#include <string>

namespace Game {

// Named values of the host's platform data, each with its default for when the host has none (the editor)
// or the data lacks it. The nickname and avatar are read from the host again each time; the rest come from
// the cached data.
class PlatformDataHelper {
  public:
    static std::string GetChannel();    // "kChannel", "VIVO" when absent
    static std::string GetPid();        // "kPid", "000" when absent
    static std::string GetNickname();   // "kNickname", empty when absent
    static std::string GetAvatarUrl();  // "kAvatarUrl", empty when absent
    static bool IsRedVersion();         // "kIsRedVersion": the cash edition; true when absent
    static bool IsDebug();              // "kIsDebug": log lines are written; true when absent
    // "kDeviceUntrusted": the platform flags the device (the game server is then not asked); false when
    // absent.
    static bool IsDeviceUntrusted();
};

}  // namespace Game
