#include "engine/json/Json.h"

#include <cmath>
#include <limits>
#include <utility>

namespace engine {

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<Json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    try {
        bool tooDeep = false;
        // The callback sees how many containers are already open when a new one starts.
        Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
            const bool opens =
                event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
            if (opens && depth >= kMaxJsonDepth) tooDeep = true;
            return !tooDeep;
        };
        Json parsed = Json::parse(text.begin(), text.end(), limitDepth, /*allow_exceptions=*/false);
        if (tooDeep) return fail("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        if (parsed.is_discarded()) {
            if (!error) return std::nullopt;
            // The non-throwing parse drops the reason; ask again only to get the position for the log.
            try {
                [[maybe_unused]] const Json reparsed = Json::parse(text.begin(), text.end());
            } catch (const Json::exception& e) {
                return fail(e.what());
            }
            return fail("invalid JSON");
        }
        return parsed;
    } catch (const std::exception& e) {
        return fail(std::string("JSON parse failed: ") + e.what());
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::optional<int64_t> AsInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

std::optional<int32_t> AsInt32(const Json& value) {
    const auto wide = AsInt64(value);
    if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*wide);
}

std::optional<double> AsDouble(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<float> AsFloat(const Json& value) {
    const auto d = AsDouble(value);
    // Narrowing a double outside float's range is undefined behaviour, so it is refused.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> AsBool(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> AsString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get_ref<const std::string&>();
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

namespace {
template <class T, class Convert>
bool ReadMember(const Json& object, std::string_view key, T& out, Convert convert) {
    const Json* member = FindMember(object, key);
    if (!member) return false;
    auto value = convert(*member);
    if (!value) return false;
    out = std::move(*value);
    return true;
}
}  // namespace

bool ReadInt32(const Json& object, std::string_view key, int32_t& out) {
    return ReadMember(object, key, out, AsInt32);
}
bool ReadInt64(const Json& object, std::string_view key, int64_t& out) {
    return ReadMember(object, key, out, AsInt64);
}
bool ReadDouble(const Json& object, std::string_view key, double& out) {
    return ReadMember(object, key, out, AsDouble);
}
bool ReadFloat(const Json& object, std::string_view key, float& out) {
    return ReadMember(object, key, out, AsFloat);
}
bool ReadBool(const Json& object, std::string_view key, bool& out) {
    return ReadMember(object, key, out, AsBool);
}
bool ReadString(const Json& object, std::string_view key, std::string& out) {
    return ReadMember(object, key, out, AsString);
}

}  // namespace engine
