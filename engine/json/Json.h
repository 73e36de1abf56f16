#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Objects keep their members in the order they were written, so saved files diff and read naturally.
using Json = nlohmann::ordered_json;

// Deepest nesting ParseJson accepts; deeper text is rejected rather than risking the stack later on.
inline constexpr int kMaxJsonDepth = 64;

// What a parse error may say about the text: quote the offending token (shortened), or give only the line
// and column, for text that may hold secrets.
enum class JsonErrorDetail { QuoteText, PositionOnly };

// Never throws: malformed or too deeply nested text gives nullopt and, when asked, the reason. Time and
// memory are linear in the text's length.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr,
                              JsonErrorDetail detail = JsonErrorDetail::QuoteText);

// Compact when indent < 0. Invalid UTF-8 in strings is replaced with U+FFFD instead of throwing.
std::string DumpJson(const Json& value, int indent = -1);

// Typed views of one value. Each checks the JSON type first: nlohmann's get<> would quietly turn 2.7 into 2,
// true into 1 or 2^40 into a truncated int32.
std::optional<int32_t> AsInt32(const Json& value);  // integers within range only; 3.0 is not an integer
std::optional<int64_t> AsInt64(const Json& value);
std::optional<double> AsDouble(const Json& value);  // any number
std::optional<float> AsFloat(const Json& value);    // any number that is finite and fits a float
std::optional<bool> AsBool(const Json& value);
std::optional<std::string> AsString(const Json& value);

// The member `key` of an object, or null when `object` is not an object or has no such member.
const Json* FindMember(const Json& object, std::string_view key);

// Read a member into `out`; on a missing member or a wrong type `out` is left as it was and false is
// returned.
bool ReadInt32(const Json& object, std::string_view key, int32_t& out);
bool ReadInt64(const Json& object, std::string_view key, int64_t& out);
bool ReadDouble(const Json& object, std::string_view key, double& out);
bool ReadFloat(const Json& object, std::string_view key, float& out);
bool ReadBool(const Json& object, std::string_view key, bool& out);
bool ReadString(const Json& object, std::string_view key, std::string& out);

}  // namespace engine
