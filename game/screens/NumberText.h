#pragma once
#include <cstring>
#include <string>

namespace Game {

// Writes `value` in decimal, after an optional one-character sign such as '+', over a label's text in
// place. Score labels change on every move and keep their length almost always: then no string is
// built and the string's own code is not entered at all.
inline void SetNumberText(std::string& text, int value, char prefix = 0) {
    char digits[12];
    char* p = digits + sizeof digits;
    unsigned u = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (value < 0) *--p = '-';
    if (prefix) *--p = prefix;
    const std::size_t n = static_cast<std::size_t>(digits + sizeof digits - p);
    if (text.size() != n) text.resize(n);
    std::memcpy(text.data(), p, n);
}

}  // namespace Game
