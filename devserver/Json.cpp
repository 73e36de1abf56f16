/*
 * Parses, prints and type-checks JSON text and values. ParseJson runs a depth scan before the real
 * parser, and the typed accessors of MemberReader look a member up through Find and then check its
 * type. Their problems meet in Fail, so a caller can read several members in a row and test ok()
 * once at the end. The reader holds only a reference to its object, which must outlive it.
 */
#include "devserver/Json.h"

#include <limits>

namespace devserver {

namespace {

// True when arrays and objects nest deeper than the limit. Brackets inside strings do not count; the
// scan does not validate anything else (the parser does).
bool NestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps an escaped quote from ending the string: in
            // "a\"[" the bracket is still text.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th nested bracket passes; the 65th ends the scan.
            if (++depth > kMaxJsonDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text) {
    // Checked first, so an over-deep tree is never built.
    if (NestsTooDeep(text)) return std::nullopt;
    // With exceptions off, the parser reports bad text, empty text included, as a discarded value.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

std::string PrintJson(const Json& value) {
    // Indent -1 prints on one line, and the false leaves non-ASCII characters as UTF-8 instead of
    // escaping them.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::int32_t> AsInt32(const Json& value) {
    // Tested first because is_number_integer also holds for unsigned values, and reading
    // 18446744073709551615 as a signed 64-bit number would give -1.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        return static_cast<std::int32_t>(v);
    }
    return std::nullopt;
}

void MemberReader::Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
}

// Records no error for an absent member, unlike the accessors, so it suits optional members.
bool MemberReader::Has(std::string_view name) const {
    return object_.is_object() && object_.contains(name);
}

const Json* MemberReader::Find(std::string_view name) {
    if (object_.is_object()) {
        const auto it = object_.find(name);
        if (it != object_.end()) return &*it;
    }
    Fail("missing member \"" + std::string(name) + "\"");
    return nullptr;
}

std::optional<std::int32_t> MemberReader::Int(std::string_view name) {
    const Json* value = Find(name);
    if (!value) return std::nullopt;
    auto result = AsInt32(*value);
    if (!result) Fail("member \"" + std::string(name) + "\" must be a 32-bit integer");
    return result;
}

std::optional<std::int64_t> MemberReader::Int64(std::string_view name) {
    const Json* value = Find(name);
    if (!value) return std::nullopt;
    if (value->is_number_integer() && !value->is_number_unsigned()) return value->get<std::int64_t>();
    // An unsigned value above 9223372036854775807 fits neither branch and falls through to the
    // failure.
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return static_cast<std::int64_t>(value->get<std::uint64_t>());
    Fail("member \"" + std::string(name) + "\" must be an integer");
    return std::nullopt;
}

std::optional<bool> MemberReader::Bool(std::string_view name) {
    const Json* value = Find(name);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) {
        Fail("member \"" + std::string(name) + "\" must be true or false");
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> MemberReader::String(std::string_view name, std::size_t maxBytes) {
    const Json* value = Find(name);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Fail("member \"" + std::string(name) + "\" must be a string");
        return std::nullopt;
    }
    const auto& text = value->get_ref<const std::string&>();
    // The limit counts UTF-8 bytes, not characters: 1024 bytes hold 341 three-byte characters.
    if (text.size() > maxBytes) {
        Fail("member \"" + std::string(name) + "\" is longer than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    }
    return text;
}

std::optional<Json> MemberReader::JsonText(std::string_view name) {
    const Json* value = Find(name);
    if (!value) return std::nullopt;
    if (!value->is_string()) {
        Fail("member \"" + std::string(name) + "\" must be a string holding JSON text");
        return std::nullopt;
    }
    // The inner text gets a depth count of its own, starting at zero, and may hold any JSON value,
    // not just an object.
    auto parsed = ParseJson(value->get_ref<const std::string&>());
    if (!parsed) Fail("member \"" + std::string(name) + "\" does not hold valid JSON text");
    return parsed;
}

}  // namespace devserver
