/*
 * Turns a styled UTF-8 string into a cached image. Rasterize reduces a request to a key and
 * returns the stored picture on a hit; on a miss Build parses the colour tags, lays out the lines,
 * draws the glyph runs and composes shadow, outline and fill, then Evict trims the least recently
 * used entries. Measure runs the same parse and layout without drawing and keeps its sizes in a
 * cache of its own. Both use the one font face chosen in the constructor, which is why neither
 * cache key names a font.
 */
#include "engine/render/TextEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TtfFontFace.h"

namespace engine {
namespace {

uint32_t Pack(const Color& c) {
    const Rgba8 p = ToRgba8(c);
    return static_cast<uint32_t>(p.r) | (static_cast<uint32_t>(p.g) << 8) |
           (static_cast<uint32_t>(p.b) << 16) | (static_cast<uint32_t>(p.a) << 24);
}

int Fixed4(float v) {
    return static_cast<int>(std::lround(v * 16.f));
}

// Straight-alpha "over" of colour `c` at coverage `k` (0..1) onto `d`.
void BlendOver(Rgba8& d, const Color& c, float k) {
    const float sa = c.a * k;
    if (sa <= 0) return;
    const float da = d.a / 255.f;
    // At least sa, hence above zero here, so the division in `ch` is defined. White at half
    // coverage over a clear pixel gives oa = 0.5 and stays full white with alpha 128, not grey.
    const float oa = sa + da * (1 - sa);
    auto ch = [&](float s, uint8_t dc) {
        const float v = (s * sa + dc / 255.f * da * (1 - sa)) / oa;
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255.f))};
}

void BlendOver(Rgba8& d, Rgba8 s) {
    if (s.a == 0) return;
    // The source alpha is passed as coverage of an opaque colour, so it is applied exactly once.
    BlendOver(d, ToColor({s.r, s.g, s.b, 255}), s.a / 255.f);
}

}  // namespace

size_t TextEngine::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    // Each call folds in two 32-bit fields. The low half goes through uint32_t first, since a
    // negative value such as a left shadow offset would otherwise sign-extend over the high half.
    auto mix = [&h](uint64_t v) {
        h ^= std::hash<uint64_t>()(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    };
    mix(static_cast<uint64_t>(k.size) << 32 | static_cast<uint32_t>(k.wrap));
    mix(static_cast<uint64_t>(k.maxW) << 32 | static_cast<uint32_t>(k.maxH));
    mix(static_cast<uint64_t>(k.color) << 32 | k.outlineColor);
    mix(static_cast<uint64_t>(k.shadowColor) << 32 | static_cast<uint32_t>(k.align));
    mix(static_cast<uint64_t>(static_cast<uint32_t>(k.outlineW)) << 32 | static_cast<uint32_t>(k.shadowX));
    mix(static_cast<uint32_t>(k.shadowY));
    return h;
}

std::string TextEngine::DefaultFontPath() {
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

TextEngine::TextEngine() : TextEngine(Options{}) {}

TextEngine::TextEngine(Options options) : options_(std::move(options)) {
    if (!options_.fontPath.empty()) face_ = TtfFontFace::Open(options_.fontPath, options_.faceIndex);
    // Reached with no face when the path is empty or the file did not open. After this block face_
    // is set, and the other methods use it without checking.
    if (!face_) {
        LogLine("text: using the built-in bitmap font (ASCII only)");
        face_ = std::make_unique<BitmapFontFace>();
        fallback_ = true;
    }
}

TextEngine::~TextEngine() = default;

int TextEngine::LineHeight(int sizePx) {
    return face_->LineHeight(sizePx);
}

Vec2 TextEngine::Measure(std::string_view utf8, int sizePx, float wrapWidth) {
    // Truncates to whole pixels, so a width below 1 means no wrapping.
    const int wrap = wrapWidth > 0 ? static_cast<int>(wrapWidth) : 0;
    // The numbers contain no colon, so the prefix cannot run into the text: size 24, wrap 200
    // gives "24:200:" and then the string.
    std::string key = std::to_string(sizePx) + ':' + std::to_string(wrap) + ':';
    key.append(utf8);
    if (auto it = measureCache_.find(key); it != measureCache_.end()) return it->second;
    LayoutOptions opt;
    opt.wrapWidth = wrap;
    const TextLayout layout = LayoutText(ParseRichText(utf8, Color::White()), *face_, sizePx, opt);
    const Vec2 size{static_cast<float>(layout.width), static_cast<float>(layout.height)};
    // No usage order is kept here; the whole map is dropped once it exceeds 1024 sizes.
    if (measureCache_.size() > 1024) measureCache_.clear();
    measureCache_.emplace(std::move(key), size);
    return size;
}

TextImage TextEngine::Rasterize(const TextRequest& r) {
    // Negative limits become 0 just as in Build, so -1 and 0 find the same entry. A missing
    // outline or shadow is keyed as zeros. Anything new that changes the pixels must be added
    // here, or requests differing only in it would share a picture.
    Key key{std::string(r.utf8),
            r.sizePx,
            std::max(0, r.wrapWidth),
            std::max(0, r.maxWidth),
            std::max(0, r.maxHeight),
            static_cast<int>(r.align),
            Pack(r.color),
            r.outline ? Pack(r.outline->color) : 0u,
            r.shadow ? Pack(r.shadow->color) : 0u,
            r.outline ? Fixed4(r.outline->width) : 0,
            r.shadow ? Fixed4(r.shadow->offset.x) : 0,
            r.shadow ? Fixed4(r.shadow->offset.y) : 0};
    if (auto it = index_.find(key); it != index_.end()) {
        ++hits_;
        // Moves the node to the front without invalidating the iterator held in index_.
        lru_.splice(lru_.begin(), lru_, it->second);
        return it->second->image;
    }
    ++misses_;
    TextImage img = Build(r);
    // Reads key.text before the key is moved into index_ below.
    const size_t bytes = (img.image ? img.image->ByteSize() : 0) + key.text.size() + sizeof(Entry);
    lru_.push_front(Entry{key, img, bytes});
    index_.emplace(std::move(key), lru_.begin());
    bytes_ += bytes;
    Evict();
    return img;
}

void TextEngine::Evict() {
    // The newest entry stays even if it alone exceeds the byte budget. The back entry's bytes and
    // key are needed to update the total and the index, so it is popped last.
    while (lru_.size() > 1 && (lru_.size() > options_.cacheEntries || bytes_ > options_.cacheBytes)) {
        bytes_ -= lru_.back().bytes;
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
}

TextEngine::Stats TextEngine::stats() const {
    return {hits_, misses_, lru_.size(), bytes_};
}

void TextEngine::ResetStats() {
    hits_ = misses_ = 0;
}

void TextEngine::ClearCache() {
    lru_.clear();
    index_.clear();
    bytes_ = 0;
    measureCache_.clear();
}

TextImage TextEngine::Build(const TextRequest& r) {
    const int size = std::clamp(r.sizePx, 1, 512);
    const RichText rich = ParseRichText(r.utf8, r.color);
    LayoutOptions opt;
    opt.wrapWidth = std::max(0, r.wrapWidth);
    opt.maxWidth = std::max(0, r.maxWidth);
    opt.maxHeight = std::max(0, r.maxHeight);
    const TextLayout layout = LayoutText(rich, *face_, size, opt);

    TextImage out;
    out.size = {static_cast<float>(layout.width), static_cast<float>(layout.height)};
    out.truncated = layout.truncated;
    if (layout.width <= 0 || layout.height <= 0) return out;

    // Rounded up to leave room for a fractional width. With outline 1.5 and shadow (4, -2), ow is
    // 2 and the padding is left 2, right 6, top 4, bottom 2.
    const int ow = r.outline ? static_cast<int>(std::ceil(std::max(0.f, r.outline->width))) : 0;
    const int sx = r.shadow ? static_cast<int>(std::lround(r.shadow->offset.x)) : 0;
    const int sy = r.shadow ? static_cast<int>(std::lround(r.shadow->offset.y)) : 0;
    const int padL = ow + std::max(0, -sx), padR = ow + std::max(0, sx);
    const int padT = ow + std::max(0, -sy), padB = ow + std::max(0, sy);
    // Beyond this the text is cut off; no screen needs more and it bounds memory for runaway strings.
    constexpr int kMaxDim = 4096;
    const int W = std::min(kMaxDim, layout.width + padL + padR),
              H = std::min(kMaxDim, layout.height + padT + padB);

    // Glyphs go to their own layer first, because shadow and outline lie beneath them but need the
    // finished coverage of the whole text.
    Image fill(W, H);
    AlphaMask ink;  // union coverage, for outline and shadow
    ink.width = W;
    ink.height = H;
    ink.a.assign(static_cast<size_t>(W) * H, 0);
    Rgba8* px = fill.MutableData();

    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const LaidLine& line = layout.lines[li];
        int x = padL;
        if (r.align == HAlign::Center) x += (layout.width - line.width) / 2;
        if (r.align == HAlign::Right) x += layout.width - line.width;
        const int y = padT + static_cast<int>(li) * layout.lineHeight;
        if (y >= H) break;
        std::u32string run;
        for (size_t i = 0; i < line.glyphs.size(); ++i) {
            run += line.glyphs[i].cp;
            // Collects neighbours of equal colour index into one run, drawn when the colour
            // changes or the line ends: indices 0, 0, 1 give a run of two and a run of one.
            if (i + 1 < line.glyphs.size() && line.glyphs[i + 1].color == line.glyphs[i].color) continue;
            const Color& c = rich.colors[std::min<size_t>(line.glyphs[i].color, rich.colors.size() - 1)];
            const AlphaMask m = face_->RenderRun(run, size);
            for (int my = 0; my < m.height; ++my) {
                const int ty = y + my;
                if (ty < 0 || ty >= H) continue;
                for (int mx = 0; mx < m.width; ++mx) {
                    const int tx = x + mx;
                    const uint8_t a = m.a[static_cast<size_t>(my) * m.width + mx];
                    if (a == 0 || tx < 0 || tx >= W) continue;
                    const size_t o = static_cast<size_t>(ty) * W + tx;
                    BlendOver(px[o], c, a / 255.f);
                    // Stores glyph coverage without the colour's alpha, so translucent text still
                    // casts a full shadow and outline.
                    ink.a[o] = std::max(ink.a[o], a);
                }
            }
            // Advances by the measured run, not by the mask's width.
            x += face_->MeasureRun(run, size);
            run.clear();
        }
    }

    auto result = std::make_shared<Image>(W, H);
    Rgba8* dst = result->MutableData();
    if (r.shadow && r.shadow->color.a > 0) {
        // Looks backwards from each target pixel to the ink that shades it. With sx = 4, column 0
        // asks for column -4, so At has to accept positions outside the mask.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (const uint8_t a = ink.At(x - sx, y - sy))
                    BlendOver(dst[static_cast<size_t>(y) * W + x], r.shadow->color, a / 255.f);
    }
    if (r.outline && ow > 0 && r.outline->color.a > 0) {
        struct Tap {
            int dx, dy;
            float w;
        };
        // Offsets within the outline radius, weighted to fade over the last pixel. For width 1.5
        // the centre and direct neighbours weigh 1, diagonals about 0.59, and distance 2 drops
        // out, leaving nine taps.
        std::vector<Tap> taps;
        const float rad = r.outline->width;
        for (int dy = -ow; dy <= ow; ++dy)
            for (int dx = -ow; dx <= ow; ++dx) {
                const float w =
                    std::clamp(rad + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.f, 1.f);
                if (w > 0) taps.push_back({dx, dy, w});
            }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                float k = 0;
                // Takes the strongest tap rather than the sum, so k stays within 0..1 however many
                // taps hit ink.
                for (const Tap& t : taps) k = std::max(k, ink.At(x + t.dx, y + t.dy) / 255.f * t.w);
                if (k > 0) BlendOver(dst[static_cast<size_t>(y) * W + x], r.outline->color, k);
            }
    }
    for (size_t i = 0; i < static_cast<size_t>(W) * H; ++i) BlendOver(dst[i], px[i]);

    out.image = std::move(result);
    // Subtract this from the wanted box position to get where the image's top-left goes.
    out.origin = {static_cast<float>(padL), static_cast<float>(padT)};
    return out;
}

}  // namespace engine
