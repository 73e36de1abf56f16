#include "platform/PlatformDataHelper.h"

#include "engine/core/StaticReset.h"

namespace Game {
namespace {
engine::Json& Data() {
    static engine::Json data = engine::Json::object();
    static const bool registered = (engine::OnEngineReset([] { data = engine::Json::object(); }), true);
    (void)registered;
    return data;
}
bool FlagOr(const char* key, bool fallback) {
    const engine::Json& d = Data();
    if (!d.is_object()) return fallback;
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number_integer()) return it->get<int64_t>() != 0;
    if (it->is_string()) return *it == "true" || *it == "1";
    return fallback;
}
std::string TextOr(const char* key, const char* fallback) {
    const engine::Json& d = Data();
    if (!d.is_object()) return fallback;
    auto it = d.find(key);
    if (it == d.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}
}  // namespace

std::string PlatformDataHelper::GetChannel() {
    return TextOr("kChannel", "VIVO");
}
std::string PlatformDataHelper::GetNickname() {
    return TextOr("kNickname", "");
}
std::string PlatformDataHelper::GetAvatarUrl() {
    return TextOr("kAvatarUrl", "");
}
bool PlatformDataHelper::IsDeviceUntrusted() {
    return FlagOr("kDeviceUntrusted", false);
}
bool PlatformDataHelper::IsRedVersion() {
    return FlagOr("kIsRedVersion", true);
}
bool PlatformDataHelper::IsDebug() {
    return FlagOr("kIsDebug", true);
}
void PlatformDataHelper::SetPlatformData(engine::Json data) {
    Data() = std::move(data);
}
const engine::Json& PlatformDataHelper::PlatformData() {
    return Data();
}

}  // namespace Game
