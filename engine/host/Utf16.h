#pragma once
#include <string>
#include <string_view>

namespace engine {

// Java strings are UTF-16. Invalid UTF-8 and lone surrogates become U+FFFD, so any text crosses safely (JNI's
// own "modified UTF-8" functions would mangle characters outside the BMP and abort on invalid input).
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
