#pragma once
#include <string>
#include <string_view>

namespace engine {

// Decodes one code point starting at `i` and advances `i`. Invalid or truncated sequences, overlong forms and
// surrogates decode as U+FFFD, consuming one byte, so any byte string is safe to walk.
char32_t DecodeUtf8(std::string_view s, size_t& i);
void AppendUtf8(std::string& out, char32_t cp);
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);
// Whether `s` holds only whole, well-formed characters.
bool IsValidUtf8(std::string_view s);
// The text with every invalid sequence replaced by U+FFFD; valid text comes back unchanged.
std::string ValidUtf8(std::string_view s);
// The longest start of `s` of at most `maxBytes` bytes that does not end inside a character.
std::string_view Utf8Prefix(std::string_view s, size_t maxBytes);

}  // namespace engine
