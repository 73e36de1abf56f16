#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/FontFace.h"
#include "engine/render/Image.h"
#include "engine/render/TextStyle.h"

namespace engine {

struct TextRequest {
    std::string_view utf8;  // may carry colour tags
    int sizePx = 24;
    Color color = Color::White();
    int wrapWidth = 0;  // > 0: wrap lines to this width
    HAlign align = HAlign::Left;
    int maxWidth = 0, maxHeight = 0;  // > 0: truncate with an ellipsis
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
};

// Rasterised text. `origin` is where the layout box's top-left lies inside the image (outline and shadow
// make the image larger than the box); `size` is the layout box. `image` is null when nothing is drawn.
struct TextImage {
    ImageRef image;
    Vec2 origin;
    Vec2 size;
    bool truncated = false;
};

// Lays out and rasterises UTF-8 text. Uses a TrueType font file (CJK-capable by default); when that cannot be
// loaded it falls back to a built-in bitmap font so text still shows. Rasterised images are kept in an LRU
// cache, so drawing unchanged text costs one lookup. Not thread-safe.
class TextEngine {
  public:
    struct Options {
        std::string fontPath = DefaultFontPath();
        int faceIndex = 0;
        size_t cacheEntries = 256;
        size_t cacheBytes = 32u << 20;
    };
    struct Stats {
        uint64_t hits = 0, misses = 0;
        size_t entries = 0, bytes = 0;
    };

    TextEngine();
    explicit TextEngine(Options options);
    ~TextEngine();
    TextEngine(const TextEngine&) = delete;
    TextEngine& operator=(const TextEngine&) = delete;

    static std::string DefaultFontPath();
    bool UsingFallbackFont() const { return fallback_; }

    // Size of the laid-out block (colour tags excluded); an empty string is one empty line.
    Vec2 Measure(std::string_view utf8, int sizePx, float wrapWidth = 0);
    int LineHeight(int sizePx);
    TextImage Rasterize(const TextRequest& request);

    Stats stats() const;
    void ResetStats();
    void ClearCache();

  private:
    struct Key {
        std::string text;
        int size, wrap, maxW, maxH, align;
        uint32_t color, outlineColor, shadowColor;
        int outlineW, shadowX, shadowY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        Key key;
        TextImage image;
        size_t bytes = 0;
    };

    TextImage Build(const TextRequest& r);
    void Evict();

    Options options_;
    std::unique_ptr<FontFace> face_;
    bool fallback_ = false;
    std::list<Entry> lru_;
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
    size_t bytes_ = 0;
    uint64_t hits_ = 0, misses_ = 0;
    std::unordered_map<std::string, Vec2> measureCache_;
};

}  // namespace engine
