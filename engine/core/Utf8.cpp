/*
 * Converts between UTF-8 and code points and repairs or trims byte strings. The single-character
 * decoder sets the rules for what is well formed, and the whole-string decoder, the validity check
 * and the repair all walk their text with it. It advances at least one byte per call, which is
 * what ends their loops.
 */
#include "engine/core/Utf8.h"

namespace engine {

// The caller must ensure i < s.size(), because the first byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    constexpr char32_t kBad = 0xFFFD;
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int len = 0;
    char32_t cp = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
    } else {
        ++i;
        return kBad;
    }
    // Checked before the loop below, which reads up to len - 1 bytes past i.
    if (i + len > s.size()) {
        ++i;
        return kBad;
    }
    for (int k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Skips only the lead byte, so the byte that broke the sequence is decoded on its own:
            // E2 41 gives U+FFFD, then 'A'.
            ++i;
            return kBad;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Smallest code point allowed for each length. C0 80 decodes to 0, below the 0x80 needed for
    // two bytes, and is rejected as overlong.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kBad;
    }
    i += len;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values past U+10FFFF have no UTF-8 form, so the replacement character is
    // written instead.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits go in the lead byte, the low six in the continuation
        // byte.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) out += DecodeUtf8(s, i);
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) AppendUtf8(out, cp);
    return out;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        // A bad byte decodes as U+FFFD and takes one byte; a real U+FFFD takes three.
        if (DecodeUtf8(s, i) == 0xFFFD && i - start == 1) return false;
    }
    return true;
}

std::string ValidUtf8(std::string_view s) {
    std::string out;
    // Only a first estimate: each bad byte grows to the three bytes of U+FFFD.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const size_t start = i;
        // A bad byte decodes as U+FFFD and takes one byte; a real U+FFFD takes three.
        if (DecodeUtf8(s, i) == 0xFFFD && i - start == 1)
            AppendUtf8(out, 0xFFFD);
        else
            out.append(s, start, i - start);
    }
    return out;
}

std::string_view Utf8Prefix(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes) return s;
    // s[end] is the first byte left out; if it continues a character, the cut is inside one. For
    // 61 E2 82 AC and maxBytes 3, end moves from 3 to 1 and only 61 is kept.
    size_t end = maxBytes;
    // Back off over continuation bytes to the lead byte of the character that would be cut.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

}  // namespace engine
