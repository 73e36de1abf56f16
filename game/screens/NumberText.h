#pragma once
#include <charconv>
#include <cstring>
#include <string>

namespace Game {

// Writes `value` in decimal, after an optional one-character sign such as '+', over a label's text in
// place. Score labels change on every move and keep their length almost always: then no string is
// built and the string's own code is not entered at all.
inline void SetNumberText(std::string& text, int value, char prefix = 0) {
    char buffer[16];
    char* begin = buffer;
    if (prefix) *begin++ = prefix;
    const char* end = std::to_chars(begin, buffer + sizeof buffer, value).ptr;
    const auto n = static_cast<std::size_t>(end - buffer);
    if (text.size() != n) text.resize(n);
    std::memcpy(text.data(), buffer, n);
}

}  // namespace Game
