#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/RectI.h"
#include "engine/render/TextEngine.h"

namespace engine {

// Draws a DrawList into an Image on the CPU. Blends in premultiplied 8-bit fixed point; sprites are sampled
// bilinearly or nearest (clamped to the source rect) and their edges are antialiased by pixel coverage.
// Keeps premultiplied copies of the images it has drawn, rebuilt when an image's version changes, and the
// pixels of axis-aligned scaled sprites that stay put from frame to frame (see ScaledSprite). Transformed
// sprites and solid fills skip the pixels that a later opaque rectangle paints over (see Occluder).
class SoftwareRenderer {
  public:
    enum class Filter { Nearest, Bilinear };
    struct Stats {
        size_t sprites = 0, rects = 0, texts = 0, skipped = 0;
        size_t scaledHits = 0;    // scaled sprites drawn from their kept pixels
        size_t hiddenPixels = 0;  // left undrawn under a later opaque rectangle
    };

    // Without a text engine one is created on first text draw.
    explicit SoftwareRenderer(std::shared_ptr<TextEngine> text = nullptr);
    ~SoftwareRenderer();

    void SetFilter(Filter f) { filter_ = f; }
    Filter filter() const { return filter_; }
    // Off: every sprite takes the general per-pixel path and every pixel is drawn (the fast paths must match
    // it to the bit).
    void SetFastPaths(bool on) { fastPaths_ = on; }

    // Clears `target` to `clear` and draws the list over it; the target keeps its size.
    void Render(const DrawList& list, Color clear, Image& target);

    TextEngine& Text();
    const std::shared_ptr<TextEngine>& TextPtr();
    const Stats& lastStats() const { return stats_; }
    size_t cachedTextures() const { return textures_.size(); }
    size_t cachedScaledSprites() const { return scaled_.size(); }

  private:
    struct Texture {
        uint64_t key = 0;  // image id and look
        uint64_t version = 0;
        std::weak_ptr<const Image> owner;
        int width = 0, height = 0;
        std::vector<uint32_t> texels;  // premultiplied, R in the low byte
        bool opaque = false;
        uint64_t lastUsed = 0;
    };
    // Pixels that a later command paints opaque whatever lies beneath: earlier commands need not draw them.
    struct Occluder {
        size_t cmd;
        RectI rect;
    };
    struct Target {
        uint32_t* px;
        int width, height;
        RectI clip;
        int originX = 0, originY = 0;           // screen position of px[0]
        std::span<const Occluder> hidden = {};  // the occluders of later commands
        uint32_t* At(int x, int y) const {
            return px + static_cast<size_t>(y - originY) * width + (x - originX);
        }
    };

    // An axis-aligned quad's sampling set-up (see DrawQuad).
    struct AxisQuad {
        const uint32_t* texels;
        int width, bx0, by0, sMax, tMax;
        bool bilinear;
        float Ux, invUx, U0, Vy, V0, su, sv, gu, gv;
        int32_t ds, half;
        Rect src;
    };
    // A screen column of an axis-aligned quad: its two texel columns, their weight, its edge coverage.
    struct Column {
        int a, b;
        uint32_t f;
        float coverage;
    };

    // An axis-aligned scaled sprite exactly as drawn: every word of what its pixels depend on.
    struct ScaledKey {
        uint64_t texture = 0, version = 0;
        std::array<uint32_t, 17> words{};  // source rect, scale, position, tint, filter, pixels drawn
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const;
    };
    // Its pixels as the axis-aligned path blends them (premultiplied, edge coverage applied), so blending
    // them row by row gives the same frame; each row keeps the columns that are not transparent.
    struct ScaledSprite {
        int x0 = 0, y0 = 0, width = 0, height = 0;
        std::vector<uint32_t> pixels;
        std::vector<std::pair<int, int>> rows;  // [first, last) non-transparent column per row
        uint64_t lastUsed = 0;
    };
    // Where a sprite's key was last seen; a sprite is kept from its second frame at the same place on, so
    // moving sprites never pay for it.
    struct SeenKey {
        size_t hash = 0;
        uint64_t frame = 0;
    };

    const Texture* Premultiplied(const ImageRef& image, Look look);
    void FindOccluders(const DrawList& list, const RectI& full);
    // Calls run(a, b) for each stretch a..b of row y's pixels x0..x1 that no occluder in t.hidden covers.
    template <class Run>
    void ForVisible(const Target& t, int y, int x0, int x1, Run&& run);
    void DrawSprite(const SpriteCmd& cmd, const Target& t);
    void DrawRect(const RectCmd& cmd, const Target& t);
    void DrawText(const TextCmd& cmd, const Target& t);
    void DrawQuad(const Texture& tex, Rect src, const Affine& xf, Color tint, const Target& t);
    void DrawAxisAligned(const AxisQuad& q, Color tint, const Target& t, int y0, int y1, int cx0, int cx1);
    // True when a sprite of this key hash was drawn in an earlier frame; records it for this one.
    bool SeenBefore(size_t hash);
    // Draws from (or into) the kept pixels; false when the sprite is not kept (yet).
    bool DrawScaledKept(const Texture& tex, Rect src, const Affine& xf, Color tint, const AxisQuad& q,
                        const Target& t, int y0, int y1, int cx0, int cx1);
    void PurgeTextures();

    std::shared_ptr<TextEngine> text_;
    Filter filter_ = Filter::Bilinear;
    bool fastPaths_ = true;
    std::unordered_map<uint64_t, Texture> textures_;
    std::unordered_map<ScaledKey, ScaledSprite, ScaledKeyHash> scaled_;
    std::vector<SeenKey> seen_;
    size_t scaledBytes_ = 0;
    std::vector<uint32_t> frame_;
    std::vector<Occluder> occluders_;  // this frame's, in command order
    std::vector<Column> columns_;      // scratch of DrawAxisAligned
    std::vector<uint32_t> blendedRow_;
    uint64_t frameNo_ = 0;
    Stats stats_;
};

}  // namespace engine
