#pragma once
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/RichText.h"

namespace engine {

struct LayoutOptions {
    int wrapWidth = 0;  // > 0: break lines to fit
    int maxWidth = 0;   // > 0: cut longer lines with an ellipsis
    int maxHeight = 0;  // > 0: drop lines that do not fit; the last kept line ends with an ellipsis
};

struct LaidLine {
    std::vector<RichGlyph> glyphs;
    int width = 0;
};

struct TextLayout {
    std::vector<LaidLine> lines;  // at least one, possibly empty
    int width = 0, height = 0, lineHeight = 0;
    bool truncated = false;
};

// Greedy line breaking: at spaces, and between CJK characters except before closing or after opening
// punctuation; a word longer than the line is split between characters.
TextLayout LayoutText(const RichText& text, FontFace& face, int sizePx, const LayoutOptions& opt);

// Width of a line rendered as colour runs, which is how RenderRun calls see it.
int MeasureLine(const std::vector<RichGlyph>& glyphs, FontFace& face, int sizePx);

}  // namespace engine
