/*
 * Derives a device identifier and the user's language from the running system. The identifier is
 * computed once from a machine id file or the host name and then kept for the life of the process.
 * The language is worked out again on each call, unless an override is set, which the engine reset
 * clears.
 */
#include "engine/core/SystemInfo.h"

#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
std::optional<SystemLanguage>& LanguageOverride() {
    static std::optional<SystemLanguage> language;
    // A static initializer runs once, so the reset is registered a single time, on the first
    // access to the override.
    static const bool registered = (OnEngineReset([] { language.reset(); }), true);
    (void)registered;
    return language;
}

// A file that cannot be opened yields an empty string, which lets the caller try its next source.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// Two independent 64-bit FNV-1a passes: stable across runs and builds, and not the machine id itself.
std::string HashHex(const std::string& text) {
    uint64_t a = 14695981039346656037ull, b = 0x84222325cbf29ce4ull;
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        // The second pass starts from another value and shifts each byte, wrapping at 256, so the
        // two halves differ for the same text.
        b = (b ^ static_cast<unsigned char>(c + 0x5b)) * 0x100000001b3ull;
    }
    // Two 16-digit halves and the terminating zero.
    char out[33];
    std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return out;
}
}  // namespace

const std::string& SystemInfo::DeviceUniqueIdentifier() {
    static const std::string id = [] {
        std::string machine = ReadFirstLine("/etc/machine-id");
        if (machine.empty()) machine = ReadFirstLine("/var/lib/dbus/machine-id");
        if (machine.empty()) {
            char host[256] = {};
            // One byte less than the buffer is offered, so the last zero stays and a cut name is
            // still terminated.
            if (gethostname(host, sizeof host - 1) == 0) machine = host;
        }
        return HashHex("blockpuzzle:" + machine);
    }();
    return id;
}

SystemLanguage SystemInfo::LanguageFromLocale(const std::string& locale) {
    std::string l;
    for (char c : locale) l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "zh_CN.UTF-8", "zh-Hant", "en_US": the language, then the region or script.
    if (l.rfind("zh", 0) == 0) {
        const std::string rest = l.substr(2);
        // Checked on lower-cased text and ahead of the simplified fallback: "zh_TW.UTF-8" leaves
        // "_tw.utf-8" and is traditional, while "zh_CN" leaves "_cn" and falls through.
        if (rest.find("hant") != std::string::npos || rest.find("tw") != std::string::npos ||
            rest.find("hk") != std::string::npos || rest.find("mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        // No region or script, as in "zh" or "zh.UTF-8".
        if (rest.empty() || rest[0] == '.' || rest[0] == '@') return SystemLanguage::Chinese;
        return SystemLanguage::ChineseSimplified;
    }
    if (l.rfind("en", 0) == 0) return SystemLanguage::English;
    return SystemLanguage::Other;
}

SystemLanguage SystemInfo::Language() {
    if (auto& o = LanguageOverride()) return *o;
    // The first variable that is set and not empty decides, even when its language maps to Other.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v) continue;
        std::string first(v);
        first = first.substr(0, first.find(':'));  // LANGUAGE is a list
        if (first == "C" || first == "POSIX") return SystemLanguage::Other;
        return LanguageFromLocale(first);
    }
    return SystemLanguage::Other;
}

// Passing nullopt drops the override and returns to detection.
void SystemInfo::SetLanguage(std::optional<SystemLanguage> language) {
    LanguageOverride() = language;
}

}  // namespace engine
