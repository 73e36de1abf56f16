#pragma once
#include "engine/render/FontFace.h"

namespace engine {

// Built-in 5x7 pixel font (printable ASCII, with descenders) used when no font file can be loaded.
// Scaled to any size with box-filtered coverage; other code points are drawn as hollow boxes.
class BitmapFontFace final : public FontFace {
  public:
    int LineHeight(int sizePx) override;
    int Advance(char32_t cp, int sizePx) override;
    bool HasGlyph(char32_t cp) override;
    int MeasureRun(std::u32string_view run, int sizePx) override;
    AlphaMask RenderRun(std::u32string_view run, int sizePx) override;
};

}  // namespace engine
