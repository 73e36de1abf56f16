/*
 * Turns text with colour tags into glyphs that each carry an index into a colour palette.
 * ParseRichText walks the string once, keeping a stack of palette indices for the open tags; a
 * valid tag changes the stack and emits nothing, and everything else is decoded as a character in
 * the colour on top. ParseColor supplies the colours and can be used by itself.
 */
#include "engine/render/RichText.h"

#include <cctype>
#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// Names must be in lower case, since ParseColor folds its input and then compares exactly. Values
// are 0xRRGGBB.
constexpr NamedColor kNames[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},   {"red", 0xFF0000},     {"green", 0x008000},
    {"lime", 0x00FF00},   {"blue", 0x0000FF},    {"yellow", 0xFFFF00},  {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"orange", 0xFFA500},
    {"purple", 0x800080}, {"pink", 0xFFC0CB},    {"brown", 0xA52A2A},   {"gray", 0x808080},
    {"grey", 0x808080},   {"silver", 0xC0C0C0},  {"gold", 0xFFD700},    {"navy", 0x000080},
    {"teal", 0x008080},   {"olive", 0x808000},   {"maroon", 0x800000},  {"violet", 0xEE82EE},
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Only `s` is folded, so `prefix` must already be lower case. The cast matters because tolower is
// undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view t) {
    // Strips one pair of matching quotes; the length test keeps a lone quote from counting as both
    // ends.
    if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
        t = t.substr(1, t.size() - 2);
    if (t.empty()) return std::nullopt;
    if (t[0] == '#') {
        t.remove_prefix(1);
        int v[8];
        // This length check also keeps the loop within the eight slots of `v`.
        if (t.size() != 3 && t.size() != 6 && t.size() != 8) return std::nullopt;
        for (size_t i = 0; i < t.size(); ++i) {
            if ((v[i] = Hex(t[i])) < 0) return std::nullopt;
        }
        // Multiplying by 17 doubles the digit: F becomes 255 and 8 becomes 136, which is 0x88.
        if (t.size() == 3) return Color::Rgb8(v[0] * 17, v[1] * 17, v[2] * 17);
        const int a = t.size() == 8 ? v[6] * 16 + v[7] : 255;
        return Color::Rgb8(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], a);
    }
    std::string lower(t);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : kNames) {
        if (lower == n.name) return Color::Rgb8((n.rgb >> 16) & 0xFF, (n.rgb >> 8) & 0xFF, n.rgb & 0xFF);
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view s, Color base) {
    RichText out;
    out.colors.push_back(base);
    out.glyphs.reserve(s.size());
    // Index 0, the base colour, stays at the bottom. Closing tags pop only while more than one
    // entry is left, so back() is valid throughout.
    std::vector<uint16_t> stack{0};
    // Palette indices are 16-bit; past that tags are still consumed but reuse the last colour slot.
    constexpr size_t kMaxColors = 65535;
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            const std::string_view rest = s.substr(i);
            const size_t close = rest.find('>');
            if (close != std::string_view::npos) {
                const std::string_view tag = rest.substr(0, close + 1);
                if (StartsWithNoCase(tag, "<color=")) {
                    // Cuts off the seven characters of "<color=" and the final '>': "<color=red>"
                    // has 11 characters, leaving the 3 of "red".
                    if (auto c = ParseColor(tag.substr(7, tag.size() - 8))) {
                        c->a *= base.a;
                        if (out.colors.size() < kMaxColors) out.colors.push_back(*c);
                        stack.push_back(static_cast<uint16_t>(out.colors.size() - 1));
                        i += tag.size();
                        continue;
                    }
                } else if (StartsWithNoCase(tag, "</color>") && tag.size() == 8 && stack.size() > 1) {
                    stack.pop_back();
                    i += tag.size();
                    continue;
                }
            }
        }
        // Also reached by a '<' that began no valid tag. Just that character is consumed, so a
        // proper tag later in the same stretch is still recognised.
        const char32_t cp = DecodeUtf8(s, i);
        out.glyphs.push_back({cp, stack.back()});
    }
    return out;
}

}  // namespace engine
