/*
 * Reads loosely typed server values; the keyed ServerInt looks the member up and passes it to the
 * value form, which tries a number first and decimal text second.
 */
#include "server/QnJson.h"

#include <charconv>

namespace Quillnet {

std::optional<int32_t> ServerInt(const engine::Json& value) {
    if (auto n = engine::AsInt32(value)) return n;
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    int32_t out = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (*begin == '+') ++begin;  // from_chars takes only '-'
    const auto [stop, ec] = std::from_chars(begin, end, out);
    // The whole text must be used up: "12.5" stops at the dot, "2147483648" is out of range and a
    // lone "+" leaves no digits, so these give nullopt.
    if (ec != std::errc() || stop != end || begin == end) return std::nullopt;
    return out;
}

std::optional<int32_t> ServerInt(const engine::Json& object, std::string_view key) {
    const engine::Json* member = engine::FindMember(object, key);
    return member ? ServerInt(*member) : std::nullopt;
}

std::string ServerText(const engine::Json& value) {
    if (value.is_string()) return value.get<std::string>();
    return engine::DumpJson(value);
}

bool HasMember(const engine::Json& object, std::string_view key) {
    return engine::FindMember(object, key) != nullptr;
}

}  // namespace Quillnet
