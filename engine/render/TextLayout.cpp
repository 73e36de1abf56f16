/*
 * Turns styled glyphs into measured lines. LayoutText splits the text into paragraphs at newlines,
 * and BreakParagraph fills lines greedily by summing single advances. The finished lines are then
 * cut by AddEllipsis, first to the height limit and afterwards to the width limit, so dropped
 * lines never reach the width pass. Widths in the result come from MeasureLine, which measures
 * whole colour runs instead of adding up advances.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool NoBreakBefore(char32_t c) {
    static constexpr std::u32string_view kSet =
        U",.!?;:)]}%\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1B\uFF1A\uFF09"
        U"\u300D\u300F\u3011\u300B\u3009\u201D\u2019\u2026\u30FC";
    return kSet.find(c) != std::u32string_view::npos;
}

bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"([{\uFF08\u300C\u300E\u3010\u300A\u3008\u201C\u2018";
    return kSet.find(c) != std::u32string_view::npos;
}

// After a group of spaces the break comes only before the next visible glyph, so the spaces stay
// with the line they end. Without spaces one side must be CJK, and the punctuation sets can still
// veto it: 0x4E00 followed by 0x3002 stays together because 0x3002 may not start a line.
bool CanBreakBetween(char32_t a, char32_t b) {
    if (IsSpace(a)) return !IsSpace(b);
    if (IsSpace(b)) return false;
    if (!(IsCjk(a) || IsCjk(b))) return false;
    return !NoBreakBefore(b) && !NoBreakAfter(a);
}

void TrimTrailingSpaces(std::vector<RichGlyph>& g) {
    while (!g.empty() && IsSpace(g.back().cp)) g.pop_back();
}

void BreakParagraph(const std::vector<RichGlyph>& p, FontFace& face, int size, int wrap,
                    std::vector<LaidLine>& out) {
    const size_t n = p.size();
    // An empty paragraph still produces one line, which preserves blank lines in the text.
    if (n == 0) {
        out.push_back({});
        return;
    }
    size_t start = 0;
    while (start < n) {
        int pen = 0;
        // Index of the first glyph of the next line; a real break is always greater than start, so
        // 0 means none was found.
        size_t lastBreak = 0;
        size_t i = start;
        for (; i < n; ++i) {
            const int adv = face.Advance(p[i].cp, size);
            // Spaces never cause the overflow, so they may hang past the wrap width. Requiring i >
            // start puts at least one glyph on each line, which keeps the outer loop moving even
            // when a single glyph is wider than wrap.
            if (wrap > 0 && pen + adv > wrap && i > start && !IsSpace(p[i].cp)) break;
            pen += adv;
            if (i + 1 < n && CanBreakBetween(p[i].cp, p[i + 1].cp)) lastBreak = i + 1;
        }
        // With advances of 1 and wrap 4, "ab cd" overflows at i = 4 and goes back to lastBreak =
        // 3, giving "ab" and "cd". "abcdef" has no break and is split at 4 into "abcd" and "ef".
        const size_t end = i >= n ? n : (lastBreak > start ? lastBreak : i);
        LaidLine line;
        line.glyphs.assign(p.begin() + static_cast<std::ptrdiff_t>(start),
                           p.begin() + static_cast<std::ptrdiff_t>(end));
        if (end < n) TrimTrailingSpaces(line.glyphs);
        out.push_back(std::move(line));
        start = end;
        if (start < n)
            while (start < n && IsSpace(p[start].cp)) ++start;
    }
}

void AddEllipsis(LaidLine& line, FontFace& face, int size, int limit) {
    const std::u32string ell = face.HasGlyph(0x2026) ? U"\u2026" : U"...";
    // Takes a copy so the trimmed line survives for another attempt. The dots take the colour of
    // the last kept glyph, or 0 if none is left.
    auto withEllipsis = [&](std::vector<RichGlyph> g) {
        const uint16_t color = g.empty() ? 0 : g.back().color;
        for (char32_t c : ell) g.push_back({c, color});
        return g;
    };
    if (limit > 0) {
        // Cut to what the advances allow first, so very long lines need only a few exact measurements.
        int pen = 0;
        size_t keep = 0;
        while (keep < line.glyphs.size() && pen + face.Advance(line.glyphs[keep].cp, size) <= limit)
            pen += face.Advance(line.glyphs[keep++].cp, size);
        line.glyphs.resize(keep);
    }
    TrimTrailingSpaces(line.glyphs);
    auto candidate = withEllipsis(line.glyphs);
    // The first cut left no room for the dots, so glyphs go one at a time until the exact width
    // fits. An emptied line ends the loop, leaving the ellipsis even if it alone exceeds the
    // limit.
    while (limit > 0 && !line.glyphs.empty() && MeasureLine(candidate, face, size) > limit) {
        line.glyphs.pop_back();
        TrimTrailingSpaces(line.glyphs);
        candidate = withEllipsis(line.glyphs);
    }
    line.glyphs = std::move(candidate);
}

}  // namespace

int MeasureLine(const std::vector<RichGlyph>& glyphs, FontFace& face, int sizePx) {
    int width = 0;
    std::u32string run;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        run += glyphs[i].cp;
        // A run ends at the last glyph or just before a colour change: colours 1, 1, 2 give two
        // MeasureRun calls.
        if (i + 1 == glyphs.size() || glyphs[i + 1].color != glyphs[i].color) {
            width += face.MeasureRun(run, sizePx);
            run.clear();
        }
    }
    return width;
}

TextLayout LayoutText(const RichText& text, FontFace& face, int sizePx, const LayoutOptions& opt) {
    TextLayout out;
    out.lineHeight = face.LineHeight(sizePx);
    std::vector<RichGlyph> para;
    // Going one past the end flushes the last paragraph, so "a\n" gives "a" and an empty line, and
    // empty text gives one empty line.
    for (size_t i = 0; i <= text.glyphs.size(); ++i) {
        if (i == text.glyphs.size() || text.glyphs[i].cp == '\n') {
            if (!para.empty() && para.back().cp == '\r') para.pop_back();
            BreakParagraph(para, face, sizePx, opt.wrapWidth, out.lines);
            para.clear();
        } else {
            para.push_back(text.glyphs[i]);
        }
    }
    const int limit = opt.maxWidth > 0 ? opt.maxWidth : opt.wrapWidth;
    if (opt.maxHeight > 0) {
        // A maxHeight of 50 with a line height of 20 keeps 2 lines. The outer max keeps one line
        // in a box that is too low, and the inner one prevents division by zero.
        const size_t maxLines = static_cast<size_t>(std::max(1, opt.maxHeight / std::max(1, out.lineHeight)));
        if (out.lines.size() > maxLines) {
            out.lines.resize(maxLines);
            AddEllipsis(out.lines.back(), face, sizePx, limit);
            out.truncated = true;
        }
    }
    for (auto& line : out.lines) {
        line.width = MeasureLine(line.glyphs, face, sizePx);
        if (opt.maxWidth > 0 && line.width > opt.maxWidth) {
            AddEllipsis(line, face, sizePx, opt.maxWidth);
            line.width = MeasureLine(line.glyphs, face, sizePx);
            out.truncated = true;
        }
        out.width = std::max(out.width, line.width);
    }
    out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
    return out;
}

}  // namespace engine
