#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// 8-bit coverage bitmap of rendered text.
struct AlphaMask {
    int width = 0, height = 0;
    std::vector<uint8_t> a;
    uint8_t At(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : a[static_cast<size_t>(y) * width + x];
    }
};

// A source of glyphs for one typeface at any pixel size. Runs are laid left to right; a run's rendered mask
// is MeasureRun() wide (ink may be clipped at the ends) and LineHeight() tall with the top at line top.
class FontFace {
  public:
    virtual ~FontFace() = default;
    virtual int LineHeight(int sizePx) = 0;
    virtual int Advance(char32_t cp, int sizePx) = 0;
    virtual bool HasGlyph(char32_t cp) = 0;
    virtual int MeasureRun(std::u32string_view run, int sizePx) = 0;
    virtual AlphaMask RenderRun(std::u32string_view run, int sizePx) = 0;
};

}  // namespace engine
