#pragma once
#include <optional>
#include <string>

namespace engine {

enum class SystemLanguage { Other, English, Chinese, ChineseSimplified, ChineseTraditional };

// Facts about the device the game runs on.
struct SystemInfo {
    // A stable identifier of this device for this application. On the desktop it is derived from the
    // machine id (hashed with the application's name, so the machine id itself is not handed out).
    static const std::string& DeviceUniqueIdentifier();
    // The user's language, from the locale environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage Language();
    // Replaces the detected language until the next engine is made (tests).
    static void SetLanguage(std::optional<SystemLanguage> language);
    static SystemLanguage LanguageFromLocale(const std::string& locale);
};

}  // namespace engine
