/*
 * Draws a list of sprites, rectangles and text on the CPU into a buffer of premultiplied 32-bit
 * pixels, then converts the result to straight alpha in the target image. Each frame first
 * collects the opaque rectangles, so that a command can skip pixels which a later rectangle will
 * cover. Text is rasterised to an image and joins sprites in a shared quad path, which picks a
 * plain copy, an axis-aligned scaler or a general affine loop. Textures and scaled sprites persist
 * between frames, stamped with the frame counter, which therefore has to advance before drawing
 * starts.
 */
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/TextPlacement.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

// Red sits in the low byte and alpha in the high byte of a packed pixel. The memcpy at the end of
// Render relies on that matching the byte order of Rgba8 in memory.
static_assert(std::endian::native == std::endian::little, "pixel packing assumes little endian");

namespace {

// Selects two channels that have eight empty bits above each, so one 32-bit multiply can work on
// both without them running into each other.
constexpr uint32_t kRB = 0x00FF00FFu;

uint32_t PackPremul(Rgba8 p) {
    const uint32_t a = p.a;
    // Adding 127 rounds the division to nearest: c = 200 with a = 128 gives 25727 / 255 = 100.
    // Full alpha returns c unchanged, and no result exceeds a, which Over needs.
    auto m = [a](uint32_t c) { return (c * a + 127) / 255; };
    return m(p.r) | (m(p.g) << 8) | (m(p.b) << 16) | (a << 24);
}

uint32_t PackPremul(const Color& c) {
    return PackPremul(ToRgba8(c));
}

// Scales all four channels by k/256, k in 0..256.
inline uint32_t Scale(uint32_t p, uint32_t k) {
    const uint32_t rb = (((p & kRB) * k) >> 8) & kRB;
    // The products of alpha and green already lie in the high byte of their lanes, so masking
    // replaces the shift down and back up. With k = 256 the pixel comes back unchanged.
    const uint32_t ag = (((p >> 8) & kRB) * k) & ~kRB;
    return rb | ag;
}

// a + (b - a) * w / 256, per channel, w in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
    // The two weights add up to 256, so a lane reaches at most 255 * 256 = 65280 and cannot carry
    // into its neighbour.
    const uint32_t iw = 256 - w;
    const uint32_t rb = (((a & kRB) * iw + (b & kRB) * w) >> 8) & kRB;
    const uint32_t ag = (((a >> 8) & kRB) * iw + ((b >> 8) & kRB) * w) & ~kRB;
    return rb | ag;
}

// Premultiplied source over premultiplied destination.
inline uint32_t Over(uint32_t s, uint32_t d) {
    // Adding 128 and then folding in the high byte divides by 255 with rounding, without a
    // division. For d = 200 and inv = 127: 25400 + 128 = 25528, plus 99 is 25627, and the shift
    // gives 100. The final addition cannot carry between channels as long as no source channel
    // exceeds the source alpha.
    const uint32_t inv = 255 - (s >> 24);
    uint32_t rb = (d & kRB) * inv + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kRB)) >> 8) & kRB;
    uint32_t ag = ((d >> 8) & kRB) * inv + 0x00800080u;
    ag = (ag + ((ag >> 8) & kRB)) & ~kRB;
    return s + (rb | ag);
}

inline void Blend(uint32_t& d, uint32_t s) {
    const uint32_t a = s >> 24;
    // Both shortcuts give what Over would give; they save the arithmetic for pixels that are fully
    // clear or fully opaque.
    if (a == 0) return;
    d = a == 255 ? s : Over(s, d);
}

// Row loops without branches (Over is exact for alpha 0 and 255 too) so the compiler can vectorise them;
// on x86-64 an AVX2 clone is picked at load time where the CPU has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define BP_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define BP_ROW_CLONES
#endif

// The restrict qualifiers promise that the two rows do not overlap. A zero or negative n draws
// nothing, which DrawQuad relies on when the clip leaves no columns.
BP_ROW_CLONES void BlendRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
    for (int i = 0; i < n; ++i) d[i] = Over(s[i], d[i]);
}

BP_ROW_CLONES void BlendSolidRow(uint32_t* d, uint32_t c, int n) {
    for (int i = 0; i < n; ++i) d[i] = Over(c, d[i]);
}

// out = top + (bottom - top) * w / 256 per channel, along a row of texels.
BP_ROW_CLONES void BlendRowsVertically(uint32_t* __restrict out, const uint32_t* __restrict top,
                                       const uint32_t* __restrict bottom, uint32_t w, int n) {
    for (int i = 0; i < n; ++i) out[i] = Lerp(top[i], bottom[i], w);
}

// Per-channel tint of a premultiplied pixel; factors are 0..256 with colour factors already times alpha.
struct Tint {
    bool identity = true, uniform = true;  // uniform: a white tint that only fades
    uint32_t r = 256, g = 256, b = 256, a = 256;
    explicit Tint(const Color& c) {
        // Rounding to 0..256 rather than 0..255 makes full strength an exact factor of 256, so the
        // shift by 8 in Apply loses nothing.
        auto f = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 256.f)); };
        const float al = std::clamp(c.a, 0.f, 1.f);
        r = f(c.r * al);
        g = f(c.g * al);
        b = f(c.b * al);
        a = f(al);
        // Compared after rounding, so a factor of 0.999 (255.7, rounded to 256) still counts as no
        // tint. White at alpha 0.5 gives 128 in all four factors, which is uniform but not
        // identity.
        identity = r == 256 && g == 256 && b == 256 && a == 256;
        uniform = r == a && g == a && b == a;
    }
    uint32_t Apply(uint32_t p) const {
        // Cheapest case first: unchanged, then one scale for all channels, then four separate
        // products. A product is at most 255 * 256, so each channel still fits its byte after the
        // shift.
        if (identity) return p;
        if (uniform) return Scale(p, a);
        return (((p & 0xFF) * r) >> 8) | (((((p >> 8) & 0xFF) * g) >> 8) << 8) |
               (((((p >> 16) & 0xFF) * b) >> 8) << 16) | (((((p >> 24) & 0xFF) * a) >> 8) << 24);
    }
};

// Texel fetches for one sprite; coordinates are 16.16 texel positions, reads clamp to the source rect.
struct Sampler {
    const uint32_t* texels;
    // The width is the row stride of the whole texture, while x0, y0, xMax and yMax bound the
    // source rect inside it, all inclusive.
    int width, x0, y0, xMax, yMax;  // xMax/yMax: last valid texel

    uint32_t Nearest(int32_t ss, int32_t ts) const {
        // The shift rounds towards minus infinity, so a position just left of texel 0 becomes -1
        // and is then clamped, instead of being rounded to 0 by truncation.
        return texels[static_cast<size_t>(std::clamp(ts >> 16, y0, yMax)) * width +
                      std::clamp(ss >> 16, x0, xMax)];
    }
    // Coordinates already shifted by half a texel, so the integer part is the upper-left tap.
    uint32_t Bilinear(int32_t ss, int32_t ts) const {
        const int ix = ss >> 16, iy = ts >> 16;
        // The top eight bits of the fraction become a weight in 0..255: 0x28000 is texel 2 with
        // weight 128, halfway to texel 3.
        const uint32_t fx = (static_cast<uint32_t>(ss) >> 8) & 0xFF;
        const uint32_t fy = (static_cast<uint32_t>(ts) >> 8) & 0xFF;
#if defined(__SSE2__)
        __m128i top, bottom;  // the left and right taps of each row, side by side
        // Strictly below xMax and yMax, because the fast branch also reads the texel to the right
        // and the row beneath.
        if (ix >= x0 && ix < xMax && iy >= y0 && iy < yMax) {
            const uint32_t* p = texels + static_cast<size_t>(iy) * width + ix;
            top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
            bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + width));
        } else {
            // The two taps are clamped separately, so at a border both land on the same texel and
            // the edge colour is repeated.
            const int xa = std::clamp(ix, x0, xMax), xb = std::clamp(ix + 1, x0, xMax);
            const uint32_t* ra = texels + static_cast<size_t>(std::clamp(iy, y0, yMax)) * width;
            const uint32_t* rb = texels + static_cast<size_t>(std::clamp(iy + 1, y0, yMax)) * width;
            top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(ra[xa])), _mm_cvtsi32_si128(int(ra[xb])));
            bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(rb[xa])), _mm_cvtsi32_si128(int(rb[xb])));
        }
        // Transparent areas of particles, rays and icons are common.
        const __m128i zero = _mm_setzero_si128();
        // The register holds all four taps, so a full mask means that each of their bytes is zero
        // and the blend can be skipped.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bottom), zero)) == 0xFFFF) return 0;
        return Bilerp(top, bottom, fx, fy);
#else
        uint32_t a, b, c, e;
        if (ix >= x0 && ix < xMax && iy >= y0 && iy < yMax) {
            const uint32_t* p = texels + static_cast<size_t>(iy) * width + ix;
            a = p[0];
            b = p[1];
            c = p[width];
            e = p[width + 1];
        } else {
            const int xa = std::clamp(ix, x0, xMax), xb = std::clamp(ix + 1, x0, xMax);
            const uint32_t* ra = texels + static_cast<size_t>(std::clamp(iy, y0, yMax)) * width;
            const uint32_t* rb = texels + static_cast<size_t>(std::clamp(iy + 1, y0, yMax)) * width;
            a = ra[xa];
            b = ra[xb];
            c = rb[xa];
            e = rb[xb];
        }
        if ((a | b | c | e) == 0) return 0;
        // Down the columns first, then across, the same order as Bilerp and DrawAxisAligned. Each
        // step drops its fraction, so another order could change the result by a level.
        return Lerp(Lerp(a, c, fy), Lerp(b, e, fy), fx);
#endif
    }

#if defined(__SSE2__)
    // The same sums as Lerp down each column then across, in 32-bit lanes: per channel
    // (top * (256 - fy) + bottom * fy) >> 8, then (left * (256 - fx) + right * fx) >> 8.
    static uint32_t Bilerp(__m128i top, __m128i bottom, uint32_t fx, uint32_t fy) {
        const __m128i zero = _mm_setzero_si128();
        const __m128i t16 = _mm_unpacklo_epi8(top, zero), b16 = _mm_unpacklo_epi8(bottom, zero);
        // Each 32-bit lane holds the pair (256 - fy, fy). The multiply-add then yields top * (256
        // - fy) + bottom * fy for one channel in a single step.
        const __m128i wy = _mm_set1_epi32(static_cast<int>((fy << 16) | (256 - fy)));
        // Interleaving top and bottom puts the two values of a channel next to each other; the low
        // half belongs to the left texel and the high half to the right one.
        const __m128i left = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(t16, b16), wy), 8);
        const __m128i right = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(t16, b16), wy), 8);
        const __m128i lr = _mm_packs_epi32(left, right);
        // Brings the left and right value of each channel together, so the horizontal blend can
        // use the same multiply-add.
        const __m128i pairs = _mm_unpacklo_epi16(lr, _mm_srli_si128(lr, 8));
        const __m128i wx = _mm_set1_epi32(static_cast<int>((fx << 16) | (256 - fx)));
        const __m128i sum = _mm_srli_epi32(_mm_madd_epi16(pairs, wx), 8);
        const __m128i p16 = _mm_packs_epi32(sum, sum);
        // The packing steps saturate, but the blended values stay within 0..255, so they only
        // narrow the lanes.
        return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(p16, p16)));
    }
#endif
};

// Filter and tint are template parameters, so the choice is settled at compile time and costs
// nothing per pixel. The caller must pass pixels that lie wholly inside the quad, as no edge
// coverage is applied here.
template <bool Bilinear, bool Tinted>
void InteriorSpan(const Sampler smp, uint32_t* __restrict d, int n, int32_t s, int32_t t, int32_t ds,
                  int32_t dt, const Tint tint) {
    for (int i = 0; i < n; ++i, s += ds, t += dt) {
        const uint32_t c = Bilinear ? smp.Bilinear(s, t) : smp.Nearest(s, t);
        if (c >> 24) Blend(d[i], Tinted ? tint.Apply(c) : c);
    }
}

void Span(bool bilinear, const Sampler& smp, uint32_t* d, int n, int32_t s, int32_t t, int32_t ds, int32_t dt,
          const Tint& tint) {
    if (bilinear) {
        // Chosen once per run of pixels. An identity tint selects the variant that leaves out
        // Apply altogether.
        if (tint.identity)
            InteriorSpan<true, false>(smp, d, n, s, t, ds, dt, tint);
        else
            InteriorSpan<true, true>(smp, d, n, s, t, ds, dt, tint);
    } else {
        if (tint.identity)
            InteriorSpan<false, false>(smp, d, n, s, t, ds, dt, tint);
        else
            InteriorSpan<false, true>(smp, d, n, s, t, ds, dt, tint);
    }
}

// DrawSprite rejects transforms that fail this, because converting NaN or infinity to an integer
// further down would be undefined.
bool Finite(const Affine& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

bool NearInt(float v) {
    return std::fabs(v - std::round(v)) < 1e-3f;
}

// Pixels x whose centres satisfy lo <= k*(x+0.5) + m <= hi, narrowed into [x0, x1]. False when none.
// `invK` is 1/k, passed in because it is the same for every row of a sprite.
inline bool SolveSpan(float k, float invK, float m, float lo, float hi, int& x0, int& x1) {
    // With k near zero the value is the same for the whole row, so the range is either kept as it
    // is or rejected; invK is not read.
    if (std::fabs(k) < 1e-9f) return m >= lo && m <= hi;
    float a = (lo - m) * invK, b = (hi - m) * invK;
    if (a > b) std::swap(a, b);
    // The half accounts for pixel centres. With k = 0.1, m = 0 and limits 0 and 1, a = 0 and b =
    // 10 give the pixels 0 to 9.
    const float fa = std::ceil(a - 0.5f), fb = std::floor(b - 0.5f);
    // Written as a negation so that NaN also ends here.
    if (!(fa <= fb)) return false;
    x0 = std::max(x0, static_cast<int>(std::max(fa, -1e8f)));
    x1 = std::min(x1, static_cast<int>(std::min(fb, 1e8f)));
    // The range may already have been narrowed when this returns false, so callers must not use x0
    // and x1 after a failure without resetting them.
    return x0 <= x1;
}

int FloorClamp(float v, int lo, int hi) {
    // Clamped while still a float, so that a coordinate far off the screen does not overflow the
    // conversion to int. Requires lo <= hi.
    return static_cast<int>(std::clamp(std::floor(v), float(lo), float(hi)));
}
int CeilClamp(float v, int lo, int hi) {
    return static_cast<int>(std::clamp(std::ceil(v), float(lo), float(hi)));
}

float SdRoundBox(float px, float py, float hw, float hh, float r) {
    // Signed distance from a point relative to the box centre: negative inside, zero on the
    // outline. For hw = 10, hh = 5, r = 2 and the point (10, 0), qx = 2 and qy = -3, so the result
    // is 2 + 0 - 2 = 0.
    const float qx = std::fabs(px) - hw + r, qy = std::fabs(py) - hh + r;
    const float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(std::shared_ptr<TextEngine> text) : text_(std::move(text)) {}
SoftwareRenderer::~SoftwareRenderer() = default;

TextEngine& SoftwareRenderer::Text() {
    return *TextPtr();
}

const std::shared_ptr<TextEngine>& SoftwareRenderer::TextPtr() {
    // Created on first use when the constructor was given none, so a renderer that draws no text
    // and is never asked for the engine does not build one.
    if (!text_) text_ = std::make_shared<TextEngine>();
    return text_;
}

void SoftwareRenderer::Render(const DrawList& list, Color clear, Image& target) {
    stats_ = {};
    // Advanced before any drawing because the caches stamp their entries with it, and SeenBefore
    // takes frame 0 to mean an empty slot.
    ++frameNo_;
    const int W = target.width(), H = target.height();
    // An empty target ends the frame here, with the statistics already cleared.
    if (W <= 0 || H <= 0) return;
    const uint32_t clearPx = PackPremul(clear);
    frame_.assign(static_cast<size_t>(W) * H, clearPx);
    const RectI full{0, 0, W, H};
    // Has to run before the first command is drawn, since each command needs to know which opaque
    // rectangles follow it.
    FindOccluders(list, full);
    size_t later = 0;  // the first occluder of a command after this one
    for (size_t i = 0; i < list.size(); ++i) {
        while (later < occluders_.size() && occluders_[later].cmd <= i) ++later;
        std::visit(
            [&](const auto& c) {
                Target t{frame_.data(), W, H, c.clip ? full.Intersect(*c.clip) : full};
                // Occluders are stored in command order, so this tail holds just the ones drawn
                // after command i. A rectangle never hides itself or anything drawn on top of it.
                t.hidden = std::span<const Occluder>(occluders_).subspan(later);
                if (t.clip.empty()) {
                    ++stats_.skipped;
                    return;
                }
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, SpriteCmd>) DrawSprite(c, t);
                if constexpr (std::is_same_v<T, RectCmd>) DrawRect(c, t);
                if constexpr (std::is_same_v<T, TextCmd>) DrawText(c, t);
            },
            list[i]);
    }
    Rgba8* out = target.MutableData();
    if ((clearPx >> 24) == 255) {
        // Over an opaque background every pixel stays opaque, where premultiplied equals straight.
        std::memcpy(static_cast<void*>(out), frame_.data(), frame_.size() * sizeof(uint32_t));
    } else {
        for (size_t i = 0; i < frame_.size(); ++i) {
            const uint32_t p = frame_[i];
            const uint32_t a = p >> 24;
            // Handled separately because the conversion below divides by alpha.
            if (a == 0) {
                out[i] = {};
                continue;
            }
            auto un = [a](uint32_t c) {
                // Undoes the premultiplication with rounding. The round trip may lose a level: 200
                // at alpha 128 was stored as 100 and comes back as 25564 / 128 = 199. The minimum
                // caps a channel that is larger than its alpha.
                return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a));
            };
            out[i] = {un(p & 0xFF), un((p >> 8) & 0xFF), un((p >> 16) & 0xFF), static_cast<uint8_t>(a)};
        }
    }
    // Done after drawing, so no texture or kept sprite disappears while a command is using it.
    if ((frameNo_ & 63) == 0) PurgeTextures();
}

void SoftwareRenderer::FindOccluders(const DrawList& list, const RectI& full) {
    occluders_.clear();
    // With fast paths off the list stays empty and nothing is skipped as hidden.
    if (!fastPaths_) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto* rc = std::get_if<RectCmd>(&list[i]);
        // Tested on the packed alpha, so a colour that rounds to 255 counts as opaque, just as it
        // does when DrawRect fills with it.
        if (!rc || (PackPremul(rc->color) >> 24) != 255) continue;
        const Rect& r = rc->rect;
        if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
            !std::isfinite(r.width) || !std::isfinite(r.height) || std::isnan(rc->radius))
            continue;
        // The pixels DrawRect fills whole: between the corner arcs, rows the rect spans entirely.
        const float rad = std::clamp(rc->radius, 0.f, std::min(r.width * 0.5f, r.height * 0.5f));
        // Rounded inwards so that partly covered pixels are left out. With x = 10.5, width 20 and
        // radius 4 the limits are ceil(14.5) = 15 and floor(26.5) = 26, which claims the columns
        // 15 to 25.
        const int x0 = CeilClamp(r.x + rad, 0, full.width), x1 = FloorClamp(r.xMax() - rad, 0, full.width);
        const int y0 = CeilClamp(r.y, 0, full.height), y1 = FloorClamp(r.yMax(), 0, full.height);
        const RectI clip = rc->clip ? full.Intersect(*rc->clip) : full;
        const RectI rect = clip.Intersect({x0, y0, x1 - x0, y1 - y0});
        if (!rect.empty()) occluders_.push_back({i, rect});
    }
}

// Calls run with the first and last pixel, both inclusive, of each visible stretch in row y. If an
// occluder covers 3 to 6 of the span 0 to 9, run gets (0, 2) and then (7, 9), and four pixels are
// counted as hidden.
template <class Run>
void SoftwareRenderer::ForVisible(const Target& t, int y, int x0, int x1, Run&& run) {
    int x = x0;
    while (x <= x1) {
        // Past every occluder that covers x (they may overlap or abut).
        for (bool moved = true; moved && x <= x1;) {
            // The scan repeats until a whole pass moves nothing, because skipping one occluder may
            // land inside another that was checked earlier.
            moved = false;
            for (const Occluder& o : t.hidden)
                if (y >= o.rect.y && y < o.rect.yMax() && x >= o.rect.x && x < o.rect.xMax()) {
                    stats_.hiddenPixels += static_cast<size_t>(std::min(o.rect.xMax(), x1 + 1) - x);
                    x = o.rect.xMax();
                    moved = true;
                }
        }
        if (x > x1) return;
        int end = x1;
        // No occluder covers x by now, so the stretch lasts until the nearest one that starts
        // further right.
        for (const Occluder& o : t.hidden)
            if (y >= o.rect.y && y < o.rect.yMax() && o.rect.x > x) end = std::min(end, o.rect.x - 1);
        run(x, end);
        x = end + 1;
    }
}

void SoftwareRenderer::PurgeTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Goes when its image no longer exists or after more than 120 unused frames. As Render
        // calls this each 64th frame, a texture last used in frame 8 survives the pass at 128 (8 +
        // 120 is not below 128) and goes at 192.
        if (it->second.owner.expired() || it->second.lastUsed + 120 < frameNo_)
            it = textures_.erase(it);
        else
            ++it;
    }
    // A kept sprite outlives its image by at most these frames: a changed or dropped image is a new key.
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastUsed + 120 < frameNo_) {
            // Must use the same measure as the addition in DrawScaledKept, or the running total
            // would drift away from the memory really held.
            scaledBytes_ -= it->second.pixels.capacity() * sizeof(uint32_t);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t SoftwareRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
    uint64_t h = k.texture * 0x9E3779B97F4A7C15ull ^ k.version;
    for (uint32_t w : k.words) h = (h ^ w) * 0x100000001B3ull;
    // Mixes high bits into the low ones, which matter because SeenBefore picks its slot from the
    // lowest 12 bits.
    return static_cast<size_t>(h ^ (h >> 29));
}

// Tells whether this hash was met in an earlier frame, and records it for the current one. Sprites
// that move get a new hash each frame and so are never worth keeping. A hash collision can only
// cause an entry to be made too early, as the cache itself looks up the full key.
bool SoftwareRenderer::SeenBefore(size_t hash) {
    // Open addressing over a fixed table: a slot not seen in the last frame is free to take.
    constexpr size_t kSlots = 4096, kProbes = 8;
    if (seen_.empty()) seen_.resize(kSlots);
    SeenKey* free = nullptr;
    for (size_t i = 0; i < kProbes; ++i) {
        // The mask wraps the probe around the table, which works because the slot count is a power
        // of two.
        SeenKey& slot = seen_[(hash + i) & (kSlots - 1)];
        if (slot.frame != 0 && slot.hash == hash) {
            // A repeat within the same frame does not count as seen before; it says nothing about
            // the sprite standing still.
            const bool earlier = slot.frame != frameNo_;
            slot.frame = frameNo_;
            return earlier;
        }
        if (!free && (slot.frame == 0 || slot.frame + 1 < frameNo_)) free = &slot;
    }
    // If all eight probed slots are busy the hash is not recorded, and the sprite is simply drawn
    // directly this time.
    if (free) *free = {hash, frameNo_};
    return false;
}

// Draws the sprite from a kept, already scaled copy, making that copy once the same sprite turns
// up in a second frame. Returns false without having drawn anything when the caller must draw it
// directly.
bool SoftwareRenderer::DrawScaledKept(const Texture& tex, Rect src, const Affine& xf, Color tint,
                                      const AxisQuad& q, const Target& t, int y0, int y1, int cx0, int cx1) {
    // Bounds keep a runaway quad from holding megabytes; 16 MB holds every still sprite of a full screen.
    constexpr size_t kMaxPixels = 1u << 20, kMaxBytes = 16u << 20;
    // The ranges are inclusive, hence the added one.
    const int w = cx1 - cx0 + 1, h = y1 - y0 + 1;
    const size_t count = static_cast<size_t>(w) * h;
    if (w <= 0 || h <= 0 || count > kMaxPixels) return false;
    ScaledKey key;
    key.texture = tex.key;
    key.version = tex.version;
    // The off-diagonal terms of the transform are not part of the key, because DrawQuad comes here
    // only when both are zero.
    const float words[] = {src.x, src.y, src.width, src.height, xf.a,   xf.d,
                           xf.tx, xf.ty, tint.r,    tint.g,     tint.b, tint.a};
    // Stored as raw bits, so the smallest change in position, scale or tint makes a new key and a
    // kept copy is reused only for identical input.
    for (size_t i = 0; i < std::size(words); ++i) key.words[i] = std::bit_cast<uint32_t>(words[i]);
    key.words[12] = q.bilinear ? 1 : 0;
    // The pixels drawn, as the clip leaves them: the path's arithmetic starts from the first of them.
    const int range[] = {cx0, cx1, y0, y1};
    for (size_t i = 0; i < std::size(range); ++i) key.words[13 + i] = static_cast<uint32_t>(range[i]);

    auto it = scaled_.find(key);
    if (it == scaled_.end()) {
        // SeenBefore comes first so that the sprite is recorded even while the byte budget is
        // full.
        if (!SeenBefore(ScaledKeyHash{}(key)) || scaledBytes_ + count * sizeof(uint32_t) > kMaxBytes)
            return false;
        it = scaled_.emplace(key, ScaledSprite{}).first;
        ScaledSprite& sp = it->second;
        sp.x0 = cx0;
        sp.y0 = y0;
        sp.width = w;
        sp.height = h;
        sp.pixels.assign(count, 0);
        // Drawn over transparent black, each pixel is the very colour the direct path blends.
        const Target scratch{sp.pixels.data(), w, h, RectI{cx0, y0, w, h}, cx0, y0};
        // The scratch target has its origin at (cx0, y0), so the drawing runs with the real screen
        // coordinates and yields the same pixels as on the frame.
        DrawAxisAligned(q, tint, scratch, y0, y1, cx0, cx1);
        sp.rows.resize(static_cast<size_t>(h));
        for (int r = 0; r < h; ++r) {
            const uint32_t* row = sp.pixels.data() + static_cast<size_t>(r) * w;
            int a = 0, b = w;
            while (a < b && row[a] == 0) ++a;
            while (b > a && row[b - 1] == 0) --b;
            // First and one-past-last non-zero pixel of the row, so blending can skip clear
            // margins. A row of 0 0 5 7 0 gives {2, 4}; an all-clear row gives a == b.
            sp.rows[static_cast<size_t>(r)] = {a, b};
        }
        scaledBytes_ += sp.pixels.capacity() * sizeof(uint32_t);
    }
    ScaledSprite& sp = it->second;
    sp.lastUsed = frameNo_;
    // Also counts the frame in which the copy is made, since that one is drawn from the copy too.
    ++stats_.scaledHits;
    for (int r = 0; r < sp.height; ++r) {
        const auto [a, b] = sp.rows[static_cast<size_t>(r)];
        if (a < b)
            BlendRow(t.At(sp.x0 + a, sp.y0 + r), sp.pixels.data() + static_cast<size_t>(r) * sp.width + a,
                     b - a);
    }
    return true;
}

const SoftwareRenderer::Texture* SoftwareRenderer::Premultiplied(const ImageRef& image, Look look) {
    if (!image || image->empty()) return nullptr;
    // Multiplying by four leaves room for looks 0 to 3 beside each image id, so each look of an
    // image has its own converted texture.
    const uint64_t key = image->id() * 4 + static_cast<uint64_t>(look);
    Texture& tex = textures_[key];
    tex.lastUsed = frameNo_;
    // The check for empty texels catches an entry that the lookup above has just created, whose
    // version could match by chance.
    if (tex.version == image->version() && !tex.texels.empty()) return &tex;
    tex.key = key;
    tex.version = image->version();
    tex.owner = image;
    tex.width = image->width();
    tex.height = image->height();
    tex.texels.resize(static_cast<size_t>(tex.width) * tex.height);
    const Rgba8* src = image->data();
    tex.opaque = true;
    for (size_t i = 0; i < tex.texels.size(); ++i) {
        tex.texels[i] = PackPremul(ApplyLook(src[i], look));
        // Stays true only if no source pixel has any transparency; DrawQuad then copies whole rows
        // instead of blending them.
        tex.opaque &= src[i].a == 255;
    }
    return &tex;
}

void SoftwareRenderer::DrawSprite(const SpriteCmd& cmd, const Target& t) {
    const Texture* tex = Premultiplied(cmd.image, cmd.look);
    if (!tex || cmd.tint.a <= 0 || !Finite(cmd.xf)) {
        ++stats_.skipped;
        return;
    }
    Rect src = cmd.src;
    // An empty source rect stands for the whole image.
    if (src.width <= 0 || src.height <= 0) src = {0, 0, float(tex->width), float(tex->height)};
    ++stats_.sprites;
    DrawQuad(*tex, src, cmd.xf, cmd.tint, t);
}

// The transform maps the unit square onto the screen, with src stretched across it. The paths are
// tried from cheapest to most general: whole-pixel copy, axis-aligned scaling, then the per-pixel
// affine loop.
void SoftwareRenderer::DrawQuad(const Texture& tex, Rect src, const Affine& xf, Color tintColor,
                                const Target& t) {
    const Tint tint(tintColor);
    // Catches alphas that are above zero but round to a factor of 0, those below about 0.002.
    if (tint.a == 0) return;
    // Source rect in whole texels, clamped to the image.
    const int bx0 = std::clamp(static_cast<int>(std::floor(src.x + 1e-3f)), 0, tex.width);
    // The small tolerance absorbs float noise: 31.9995 becomes row 32 here instead of pulling in
    // row 31 of a neighbouring atlas cell.
    const int by0 = std::clamp(static_cast<int>(std::floor(src.y + 1e-3f)), 0, tex.height);
    const int bx1 = std::clamp(static_cast<int>(std::ceil(src.xMax() - 1e-3f)), bx0, tex.width);
    const int by1 = std::clamp(static_cast<int>(std::ceil(src.yMax() - 1e-3f)), by0, tex.height);
    if (bx1 <= bx0 || by1 <= by0) return;
    const int TW = tex.width;
    const uint32_t* texels = tex.texels.data();

    // 1:1 axis-aligned at whole pixels: a straight copy-blend, exact for both filters.
    if (fastPaths_ && std::fabs(xf.b) < 1e-4f && std::fabs(xf.c) < 1e-4f &&
        std::fabs(xf.a - src.width) < 1e-3f && std::fabs(xf.d - src.height) < 1e-3f && NearInt(xf.tx) &&
        NearInt(xf.ty) && NearInt(src.x) && NearInt(src.y) && NearInt(src.width) && NearInt(src.height)) {
        // Offset from texel to screen column. With tx = 100 and src.x = 32 it is 68, so texel 32
        // lands on pixel 100.
        const int ox = static_cast<int>(std::lround(xf.tx)) - static_cast<int>(std::lround(src.x));
        const int oy = static_cast<int>(std::lround(xf.ty)) - static_cast<int>(std::lround(src.y));
        const int x0 = std::max(t.clip.x, bx0 + ox), x1 = std::min(t.clip.xMax(), bx1 + ox);
        const int y0 = std::max(t.clip.y, by0 + oy), y1 = std::min(t.clip.yMax(), by1 + oy);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* s = texels + static_cast<size_t>(y - oy) * TW + (x0 - ox);
            uint32_t* d = t.px + static_cast<size_t>(y) * t.width + x0;
            if (tint.identity && tex.opaque) {
                // The clip can leave x1 below x0; without the maximum, the negative count would
                // turn into an enormous size. Hidden pixels are not skipped on this path, which is
                // harmless because the later rectangle overwrites them.
                std::memcpy(d, s, static_cast<size_t>(std::max(0, x1 - x0)) * sizeof(uint32_t));
            } else if (tint.identity) {
                BlendRow(d, s, x1 - x0);
            } else {
                for (int x = x0; x < x1; ++x, ++s, ++d)
                    if (*s >> 24) Blend(*d, tint.Apply(*s));
            }
        }
        return;
    }

    const auto inv = xf.Inverse();
    // A quad squashed to a line or a point has no inverse and covers nothing.
    if (!inv) return;
    const bool bilinear = filter_ == Filter::Bilinear;
    // Screen -> quad coordinates: u = Ux*x + Uy*y + U0, v likewise (pixel centres at +0.5).
    const float Ux = inv->a, Uy = inv->c, U0 = inv->tx;
    const float Vx = inv->b, Vy = inv->d, V0 = inv->ty;
    // Pixels per unit of u and v across the quad, for edge coverage in screen pixels.
    const float det = std::fabs(xf.Determinant());
    // The area divided by the length of one side gives the distance between the other two edges.
    // For a = 100 and d = 50, det = 5000, so su = 100 and sv = 50. The lower bound prevents a
    // division by zero.
    const float su = det / std::max(1e-12f, std::hypot(xf.c, xf.d));
    const float sv = det / std::max(1e-12f, std::hypot(xf.a, xf.b));
    const float gu = 0.5f / su, gv = 0.5f / sv;  // half a screen pixel, in u and v

    // Screen bounding box of the quad grown by half a pixel.
    const Vec2 corners[4] = {xf.Apply({-gu, -gv}), xf.Apply({1 + gu, -gv}), xf.Apply({-gu, 1 + gv}),
                             xf.Apply({1 + gu, 1 + gv})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const int y0 = FloorClamp(minY, t.clip.y, t.clip.yMax() - 1);
    // The lower limit is one row above the clip, so a quad that lies entirely above it ends up
    // with y1 < y0 and is dropped below. The columns work the same way.
    const int y1 = CeilClamp(maxY, t.clip.y - 1, t.clip.yMax() - 1);
    const int cx0 = FloorClamp(minX, t.clip.x, t.clip.xMax() - 1);
    const int cx1 = CeilClamp(maxX, t.clip.x - 1, t.clip.xMax() - 1);
    if (y0 > y1 || cx0 > cx1) return;

    // Texel coordinates (texel i spans [i, i+1)) in 16.16, stepped along the row; reads clamp to the source
    // rect so neighbouring atlas cells never bleed in.
    const float Sx = Ux * src.width, Tx = Vx * src.height;
    // Texels advanced per screen pixel. A 64-texel source drawn 32 pixels wide has Sx = 2, a step
    // of 131072.
    const int32_t ds = static_cast<int32_t>(std::lround(Sx * 65536.f));
    const int32_t dt = static_cast<int32_t>(std::lround(Tx * 65536.f));
    // Texel centres lie at i + 0.5, so for bilinear reads the position moves back by half a texel:
    // 2.5 becomes 2.0, which is texel 2 with weight 0 for its neighbour.
    const int32_t half = bilinear ? 32768 : 0;
    const int sMax = bx1 - 1, tMax = by1 - 1;
    // Zero is only a placeholder for a vanishing slope, where SolveSpan returns before using the
    // reciprocal.
    const float invUx = std::fabs(Ux) < 1e-9f ? 0.f : 1.f / Ux,
                invVx = std::fabs(Vx) < 1e-9f ? 0.f : 1.f / Vx;
    // Keeps the product inside the range of a 32-bit integer, which limits positions to about
    // 30517 texels either way.
    auto fixed = [](float v) { return static_cast<int32_t>(std::clamp(v * 65536.f, -2e9f, 2e9f)); };

    // Axis-aligned at any scale (most sprites: board blocks drawn at half their art's size): the same
    // arithmetic as below, with what depends only on the column or only on the row worked out once.
    if (fastPaths_ && xf.b == 0 && xf.c == 0 && Uy == 0 && Vx == 0) {
        AxisQuad q;
        q.texels = texels;
        q.width = TW;
        q.bx0 = bx0;
        q.by0 = by0;
        q.sMax = sMax;
        q.tMax = tMax;
        q.bilinear = bilinear;
        q.Ux = Ux;
        q.invUx = invUx;
        q.U0 = U0;
        q.Vy = Vy;
        q.V0 = V0;
        q.su = su;
        q.sv = sv;
        q.gu = gu;
        q.gv = gv;
        q.ds = ds;
        q.half = half;
        q.src = src;
        // Tries the kept copy first. If that declines, nothing has been drawn yet and the direct
        // path takes over with the same quad.
        if (DrawScaledKept(tex, src, xf, tintColor, q, t, y0, y1, cx0, cx1)) return;
        DrawAxisAligned(q, tintColor, t, y0, y1, cx0, cx1);
        return;
    }

    for (int y = y0; y <= y1; ++y) {
        const float yc = y + 0.5f;
        const float rowU = Uy * yc + U0, rowV = Vy * yc + V0;
        int x0 = cx0, x1 = cx1;
        // Both conditions narrow the same range, leaving the pixels whose centres lie within the
        // quad grown by half a pixel.
        if (!SolveSpan(Ux, invUx, rowU, -gu, 1 + gu, x0, x1) ||
            !SolveSpan(Vx, invVx, rowV, -gv, 1 + gv, x0, x1))
            continue;
        // Pixels whose whole footprint is inside need no coverage.
        int xi0 = x0, xi1 = x1;
        // The first two tests ask whether the quad is wider and taller than one pixel; a thinner
        // one has no pixel that lies fully inside.
        if (!(2 * gu < 1 && 2 * gv < 1 && SolveSpan(Ux, invUx, rowU, gu, 1 - gu, xi0, xi1) &&
              SolveSpan(Vx, invVx, rowV, gv, 1 - gv, xi0, xi1))) {
            // Resets a range that a failed solve may have half narrowed. An interior starting
            // after x1 makes the whole row go through edge.
            xi0 = x1 + 1;
            xi1 = x1;
        }
        const float xc = x0 + 0.5f;
        const float u0 = Ux * xc + rowU, v0 = Vx * xc + rowV;
        const int32_t s0 = fixed(u0 * src.width + src.x) - half;
        const int32_t t0 = fixed(v0 * src.height + src.y) - half;
        uint32_t* d = t.px + static_cast<size_t>(y) * t.width;

        const Sampler smp{texels, TW, bx0, by0, sMax, tMax};
        auto sample = [&](int32_t ss, int32_t ts) {
            return bilinear ? smp.Bilinear(ss, ts) : smp.Nearest(ss, ts);
        };
        // Edge pixels: coverage from the distance to the nearer of each pair of opposite edges.
        auto edge = [&](int x, int32_t ss, int32_t ts) __attribute__((always_inline)) {
            const float px = x + 0.5f;
            const float U = (Ux * px + rowU) * su, V = (Vx * px + rowV) * sv;
            // With su = 100, a pixel centre 0.25 inside the left edge gives min(0.75, 100.25, 100)
            // = 0.75. The third term limits the coverage of a quad narrower than a pixel to its
            // real width.
            const float cu = std::clamp(std::min({U + 0.5f, su - U + 0.5f, su}), 0.f, 1.f);
            const float cv = std::clamp(std::min({V + 0.5f, sv - V + 0.5f, sv}), 0.f, 1.f);
            const uint32_t k = static_cast<uint32_t>(cu * cv * 256.f + 0.5f);
            if (k == 0) return;
            const uint32_t c = sample(ss, ts);
            if (c >> 24) Blend(d[x], Scale(tint.Apply(c), k));
        };
        // Pixels a..b of the row; texel positions step from the row's first pixel wherever a stretch starts.
        auto stretch = [&](int a, int b) {
            // Starting from s0 instead of the previous stretch means that an occluder cutting the
            // row in two does not shift the texels to its right.
            int32_t s = s0 + ds * (a - x0), tt = t0 + dt * (a - x0);
            int x = a;
            // Soft pixels on the left, then the fully covered run, then soft pixels on the right.
            // Any of the three may be empty.
            for (; x <= b && x < xi0; ++x, s += ds, tt += dt) edge(x, s, tt);
            if (x <= std::min(b, xi1)) {
                const int n = std::min(b, xi1) - x + 1;
                Span(bilinear, smp, d + x, n, s, tt, ds, dt, tint);
                x += n;
                s += ds * n;
                tt += dt * n;
            }
            for (; x <= b; ++x, s += ds, tt += dt) edge(x, s, tt);
        };
        if (t.hidden.empty())
            stretch(x0, x1);
        else
            ForVisible(t, y, x0, x1, stretch);
    }
}

// Works out the columns once, then for each row blends two texel rows into one and reads that row
// through the column table. The result goes either to the frame or to the scratch buffer of
// DrawScaledKept. The member buffers columns_ and blendedRow_ are overwritten by each call.
void SoftwareRenderer::DrawAxisAligned(const AxisQuad& q, Color tintColor, const Target& t, int y0, int y1,
                                       int cx0, int cx1) {
    const Tint tint(tintColor);
    auto fixed = [](float v) { return static_cast<int32_t>(std::clamp(v * 65536.f, -2e9f, 2e9f)); };
    // Columns: the same for every row, since u depends on x alone.
    const float rowU = q.U0;
    int x0 = cx0, x1 = cx1;
    if (!SolveSpan(q.Ux, q.invUx, rowU, -q.gu, 1 + q.gu, x0, x1)) return;
    int xi0 = x0, xi1 = x1;
    const bool innerU =
        2 * q.gu < 1 && 2 * q.gv < 1 && SolveSpan(q.Ux, q.invUx, rowU, q.gu, 1 - q.gu, xi0, xi1);
    const int n = x1 - x0 + 1;
    columns_.resize(static_cast<size_t>(n));
    const float u0 = q.Ux * (x0 + 0.5f) + rowU;
    int32_t s = fixed(u0 * q.src.width + q.src.x) - q.half;
    // Starts as a reversed range so that the minimum and maximum below shrink it to the texel
    // columns really read; just those are blended vertically.
    int first = q.sMax, last = q.bx0;
    for (int i = 0; i < n; ++i, s += q.ds) {
        Column& c = columns_[static_cast<size_t>(i)];
        const int ix = s >> 16;
        if (q.bilinear) {
            c.a = std::clamp(ix, q.bx0, q.sMax);
            c.b = std::clamp(ix + 1, q.bx0, q.sMax);
            c.f = (static_cast<uint32_t>(s) >> 8) & 0xFF;
        } else {
            c.a = c.b = std::clamp(ix, q.bx0, q.sMax);
            // A weight of zero makes the texel lookup below return column a directly, which is
            // what nearest filtering needs.
            c.f = 0;
        }
        first = std::min(first, c.a);
        last = std::max(last, c.b);
        const float px = (x0 + i) + 0.5f;
        const float U = (q.Ux * px + rowU) * q.su;
        c.coverage = std::clamp(std::min({U + 0.5f, q.su - U + 0.5f, q.su}), 0.f, 1.f);
    }
    if (first > last) return;
    blendedRow_.resize(static_cast<size_t>(last - first + 1));
    uint32_t* vrow = blendedRow_.data() - first;  // indexed by texel column

    for (int y = y0; y <= y1; ++y) {
        const float yc = y + 0.5f;
        const float rowV = q.Vy * yc + q.V0;
        int ex0 = x0, ex1 = x1;
        // A slope of zero turns this into a plain test of rowV against the limits, and ex0 and ex1
        // keep their values.
        if (!SolveSpan(0.f, 0.f, rowV, -q.gv, 1 + q.gv, ex0, ex1)) continue;
        const bool inner = innerU && SolveSpan(0.f, 0.f, rowV, q.gv, 1 - q.gv, ex0, ex1);
        // Rows at the top or bottom edge have no interior, so all their pixels take the vertical
        // coverage through edge.
        const int ri0 = inner ? xi0 : x1 + 1, ri1 = inner ? xi1 : x1;
        const float v0 = rowV;
        const int32_t ts = fixed(v0 * q.src.height + q.src.y) - q.half;
        const int iy = ts >> 16;
        const uint32_t* ra = q.texels + static_cast<size_t>(std::clamp(iy, q.by0, q.tMax)) * q.width;
        // This row's texels blended vertically once; each pixel then blends two of them horizontally, which
        // is exactly the two-by-two blend the general path makes per pixel.
        if (q.bilinear) {
            const uint32_t* rb = q.texels + static_cast<size_t>(std::clamp(iy + 1, q.by0, q.tMax)) * q.width;
            BlendRowsVertically(vrow + first, ra + first, rb + first, (static_cast<uint32_t>(ts) >> 8) & 0xFF,
                                last - first + 1);
        } else {
            std::memcpy(vrow + first, ra + first, static_cast<size_t>(last - first + 1) * sizeof(uint32_t));
        }
        const float V = rowV * q.sv;
        const float cv = std::clamp(std::min({V + 0.5f, q.sv - V + 0.5f, q.sv}), 0.f, 1.f);
        uint32_t* d = t.At(x0, y);  // indexed by x - x0
        // Skipping Lerp at weight zero changes nothing, since Lerp returns its first argument
        // exactly in that case.
        auto texel = [&](const Column& c) { return c.f ? Lerp(vrow[c.a], vrow[c.b], c.f) : vrow[c.a]; };
        auto edge = [&](int x) {
            const Column& c = columns_[static_cast<size_t>(x - x0)];
            // Horizontal coverage comes from the column table and vertical coverage is fixed for
            // the row; their product, rounded, is a scale in 0..256.
            const uint32_t k = static_cast<uint32_t>(c.coverage * cv * 256.f + 0.5f);
            if (k == 0) return;
            const uint32_t px = texel(c);
            if (px >> 24) Blend(d[x - x0], Scale(tint.Apply(px), k));
        };
        int x = x0;
        for (; x <= x1 && x < ri0; ++x) edge(x);
        if (x <= ri1) {
            const Column* c = columns_.data() + (x - x0);
            uint32_t* out = d + (x - x0);
            const int m = ri1 - x + 1;
            if (tint.identity)
                for (int i = 0; i < m; ++i) {
                    const uint32_t px = texel(c[i]);
                    if (px >> 24) Blend(out[i], px);
                }
            else
                for (int i = 0; i < m; ++i) {
                    const uint32_t px = texel(c[i]);
                    if (px >> 24) Blend(out[i], tint.Apply(px));
                }
            x += m;
        }
        for (; x <= x1; ++x) edge(x);
    }
}

void SoftwareRenderer::DrawRect(const RectCmd& cmd, const Target& t) {
    const Rect& r = cmd.rect;
    // The size test is negated so that NaN fails it as well.
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y) ||
        !std::isfinite(r.width) || !std::isfinite(r.height) || cmd.color.a <= 0) {
        ++stats_.skipped;
        return;
    }
    ++stats_.rects;
    const uint32_t color = PackPremul(cmd.color);
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // At most half the shorter side, so opposite corners cannot overlap: a 20 by 10 rect with
    // radius 8 is drawn with radius 5.
    const float rad = std::clamp(cmd.radius, 0.f, std::min(hw, hh));
    const float cx = r.x + hw, cy = r.y + hh;
    // Rounded outwards, so rows and columns that are partly covered are visited too; their
    // coverage is worked out below.
    const int y0 = FloorClamp(r.y, t.clip.y, t.clip.yMax()),
              y1 = CeilClamp(r.yMax(), t.clip.y, t.clip.yMax());
    const int x0 = FloorClamp(r.x, t.clip.x, t.clip.xMax()),
              x1 = CeilClamp(r.xMax(), t.clip.x, t.clip.xMax());
    // Columns whose pixels lie wholly between the corner arcs (only vertical coverage matters there).
    const int xl = std::clamp(static_cast<int>(std::ceil(r.x + rad)), x0, x1);
    // Never left of xl, so when the corner arcs meet, the middle is empty and each pixel is still
    // drawn just once.
    const int xr = std::clamp(static_cast<int>(std::floor(r.xMax() - rad)), xl, x1);
    for (int y = y0; y < y1; ++y) {
        uint32_t* row = t.px + static_cast<size_t>(y) * t.width;
        const float py = y + 0.5f - cy;
        auto edge = [&](int x) {
            const float d = SdRoundBox(x + 0.5f - cx, py, hw, hh, rad);
            // A pixel centre exactly on the outline gets half coverage, and the fade is one pixel
            // wide: a distance of 0.25 outside gives 0.25.
            const float cov = std::clamp(0.5f - d, 0.f, 1.f);
            if (cov > 0) Blend(row[x], Scale(color, static_cast<uint32_t>(cov * 256.f + 0.5f)));
        };
        for (int x = x0; x < xl; ++x) edge(x);
        // The part of this pixel row that the rect covers. A rect starting at y = 10.25 covers
        // 0.75 of row 10, so k = 192.
        const float covY = std::clamp(std::min(y + 1.f, r.yMax()) - std::max(float(y), r.y), 0.f, 1.f);
        const uint32_t k = static_cast<uint32_t>(covY * 256.f + 0.5f);
        if (k > 0) {
            const uint32_t c = k >= 256 ? color : Scale(color, k);
            auto fill = [&](int a, int b) {
                // An opaque colour can overwrite the row without reading it. The end b is
                // inclusive, hence the added one, and a call with b = a - 1 draws nothing.
                if ((c >> 24) == 255)
                    std::fill(row + a, row + b + 1, c);
                else
                    BlendSolidRow(row + a, c, b - a + 1);
            };
            if (t.hidden.empty())
                fill(xl, xr - 1);
            else
                ForVisible(t, y, xl, xr - 1, fill);
        }
        for (int x = xr; x < x1; ++x) edge(x);
    }
}

void SoftwareRenderer::DrawText(const TextCmd& cmd, const Target& t) {
    if (cmd.utf8.empty() || cmd.color.a <= 0 || !std::isfinite(cmd.box.x) || !std::isfinite(cmd.box.y)) {
        ++stats_.skipped;
        return;
    }
    const TextRequest req = TextRequestFor(cmd);
    const TextImage ti = Text().Rasterize(req);
    const Texture* tex = Premultiplied(ti.image, Look::Normal);
    // Text that produced no image is left out without being counted as skipped.
    if (!tex) return;
    ++stats_.texts;
    const Affine xf = TextQuad(cmd, ti);
    // The white tint leaves the rasterised pixels as they are; the command's colour is not applied
    // at this step. The source covers the whole text image.
    DrawQuad(*tex, {0, 0, float(tex->width), float(tex->height)}, xf, Color::White(), t);
}

}  // namespace engine
