/*
 * Reads single members of the platform data through PlatformManager and turns them into texts or
 * flags. The getters share TextOr and FlagOr, which accept several JSON kinds and give the
 * getter's default when the member is absent, null or of no use.
 */
#include "platform/PlatformDataHelper.h"

#include <cctype>

#include "framework/core/Debugger.h"
#include "platform/PlatformManager.h"

namespace Game {
namespace {
std::optional<engine::Json> Read(const char* key, bool reload) {
    return PlatformManager::Instance()->GetData(key, reload);
}

// The host writes texts as strings, numbers or booleans alike; other kinds count as absent.
std::string TextOr(const char* key, bool reload, const char* fallback) {
    const auto v = Read(key, reload);
    if (!v || v->is_null()) return fallback;
    if (v->is_string()) return v->get<std::string>();
    // The JSON text of the value is used, so 12 reads as "12" and true as "true".
    if (v->is_number() || v->is_boolean()) return engine::DumpJson(*v);
    TarnFramework::Debugger::Log(std::string("platform data ") + key + " is not a text; its default is used");
    return fallback;
}

// true/false, 1/0, or the texts "true"/"false"/"1"/"0" in any case.
bool FlagOr(const char* key, bool fallback) {
    // Unlike TextOr, this writes no log line: the debug switch reads "kIsDebug" through here, so
    // logging could call back into itself.
    const auto v = Read(key, false);
    if (!v || v->is_null()) return fallback;
    if (v->is_boolean()) return v->get<bool>();
    if (auto n = engine::AsInt64(*v)) return *n != 0;
    if (v->is_string()) {
        std::string s = v->get<std::string>();
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values, which bytes of non-ASCII text can be.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return fallback;
}
}  // namespace

std::string PlatformDataHelper::GetChannel() {
    return TextOr("kChannel", false, "VIVO");
}
std::string PlatformDataHelper::GetPid() {
    return TextOr("kPid", false, "000");
}
std::string PlatformDataHelper::GetNickname() {
    return TextOr("kNickname", true, "");
}
std::string PlatformDataHelper::GetAvatarUrl() {
    return TextOr("kAvatarUrl", true, "");
}
bool PlatformDataHelper::IsRedVersion() {
    return FlagOr("kIsRedVersion", true);
}
bool PlatformDataHelper::IsDebug() {
    return FlagOr("kIsDebug", true);
}
bool PlatformDataHelper::IsDeviceUntrusted() {
    return FlagOr("kDeviceUntrusted", false);
}

}  // namespace Game
