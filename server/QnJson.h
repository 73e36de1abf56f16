#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace Quillnet {

// How the client reads the server's values. Integers come as numbers or as decimal text, and must fit 32
// bits (money is whole fen); a fraction, a boolean or anything larger is not an integer.
std::optional<int32_t> ServerInt(const engine::Json& value);
// A member read as an integer; nullopt when absent or not an integer.
std::optional<int32_t> ServerInt(const engine::Json& object, std::string_view key);
// A value as text: strings as they are, numbers in decimal, anything else as its compact JSON.
std::string ServerText(const engine::Json& value);
// The object has that member (of any type, null included).
bool HasMember(const engine::Json& object, std::string_view key);

}  // namespace Quillnet
