#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct RichGlyph {
    char32_t cp = 0;
    uint16_t color = 0;  // index into RichText::colors
};

// Text with its colour tags resolved. colors[0] is the base colour.
struct RichText {
    std::vector<RichGlyph> glyphs;
    std::vector<Color> colors;
};

// Understands <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (CSS names, case-insensitive, optional quotes)
// and </color>, nested. A tag's alpha is multiplied by the base alpha so fading a label fades all of it.
// Anything else - unknown tags, bad colours, a stray </color>, an unclosed '<' - is kept as literal text.
RichText ParseRichText(std::string_view utf8, Color base);

// Parses "#RGB", "#RRGGBB", "#RRGGBBAA" or a colour name.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
