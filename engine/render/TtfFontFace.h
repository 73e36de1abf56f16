#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// SDL2_ttf font file, read into memory once and opened per pixel size on demand.
// Kerning is off so a line's width is exactly the sum of its runs.
class TtfFontFace final : public FontFace {
  public:
    // Null (and a log line) if the file is missing, unreadable or not a font.
    static std::unique_ptr<TtfFontFace> Open(const std::string& path, int faceIndex = 0);
    ~TtfFontFace() override;
    TtfFontFace(const TtfFontFace&) = delete;
    TtfFontFace& operator=(const TtfFontFace&) = delete;

    int LineHeight(int sizePx) override;
    int Advance(char32_t cp, int sizePx) override;
    bool HasGlyph(char32_t cp) override;
    int MeasureRun(std::u32string_view run, int sizePx) override;
    AlphaMask RenderRun(std::u32string_view run, int sizePx) override;

  private:
    TtfFontFace() = default;
    TTF_Font* Font(int sizePx);

    std::vector<unsigned char> data_;
    int faceIndex_ = 0;
    std::map<int, TTF_Font*> fonts_;
    bool ttfInit_ = false;
};

}  // namespace engine
