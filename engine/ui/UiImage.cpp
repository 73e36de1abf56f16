/*
 * Draws a sprite or flat colour over a node's rect, whole, nine-sliced or partly filled. Populate
 * works out the colour and the aspect-corrected rect, drops what cannot be seen, then hands over
 * to the routine for the image's type. All of them end in EmitUiQuad; a partial radial fill calls
 * it once per band, with the full image each time and a different clip. Local rects have y up
 * while image rows and draw-list pixels go down, which is why vertical parts are picked in
 * reverse.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/UiMath.h"

namespace engine {

using namespace uimath;

namespace {

// Convex polygon in draw-list pixels.
struct Poly {
    std::array<Vec2, 4> p;
    int n = 0;
};

// Columns [x0, x1) whose pixel centres on the row at height `yc` lie inside the polygon.
bool RowSpan(const Poly& poly, float yc, int& x0, int& x1) {
    float lo = 0, hi = 0;
    int hits = 0;
    for (int i = 0; i < poly.n; ++i) {
        const Vec2 a = poly.p[i], b = poly.p[(i + 1) % poly.n];
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        // Half-open in y, so a corner shared by two edges counts once. Level edges never pass,
        // which keeps the division below from being by zero.
        if (!(yc >= y0 && yc < y1)) continue;
        const float x = a.x + (b.x - a.x) * (yc - a.y) / (b.y - a.y);
        if (hits++ == 0) {
            lo = hi = x;
        } else {
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
    }
    if (hits < 2) return false;
    // The first column whose centre is not left of the edge: 2.3 to 5.7 gives columns 2 up to, not
    // including, 6. Pieces sharing an edge therefore neither overlap nor leave a gap.
    x0 = ToInt(std::ceil(lo - 0.5f));
    x1 = ToInt(std::ceil(hi - 0.5f));
    return x1 > x0;
}

struct Span {
    int x0, x1;
    bool operator==(const Span&) const = default;
};

}  // namespace

Rect UiImage::Source() const {
    if (!sprite) return {};
    // An empty sprite rect stands for the whole image.
    if (sprite->rect.width > 0 && sprite->rect.height > 0) return sprite->rect;
    const Vec2 s = sprite->PixelSize();
    return {0, 0, s.x, s.y};
}

void UiImage::SetNativeSize() {
    if (!sprite) return;
    if (RectTransform* rt = rectTransform()) {
        const Vec2 s = sprite->PixelSize();
        rt->sizeDelta = {s.x, s.y};
    }
}

Rect UiImage::AspectRect(const Rect& r) const {
    if (!preserveAspect || !sprite) return r;
    const Vec2 s = sprite->PixelSize();
    if (!(s.x > 0 && s.y > 0 && r.width > 0 && r.height > 0)) return r;
    const float spriteAspect = s.x / s.y, rectAspect = r.width / r.height;
    // Keep the pivot where it is, as the rect itself is placed by it.
    const float px = -r.x / r.width, py = -r.y / r.height;
    Rect out = r;
    // Shrinks the side that is too long. A square sprite in a 200x100 rect at x = -100 has px =
    // 0.5, so the width becomes 100 and x becomes -50.
    if (rectAspect > spriteAspect) {
        out.width = r.height * spriteAspect;
        out.x += (r.width - out.width) * px;
    } else {
        out.height = r.width / spriteAspect;
        out.y += (r.height - out.height) * py;
    }
    return out;
}

void UiImage::Populate(const UiDrawContext& ctx) {
    const Color c = DrawColor(ctx.alpha);
    if (!(c.a > 0)) return;
    const Rect r = AspectRect(ctx.rect);
    if (!(r.width > 0 && r.height > 0) || !std::isfinite(r.x) || !std::isfinite(r.y)) return;
    // The bounding box is enough for this early exit; exact clipping is left to the emitted
    // command.
    if (ctx.clip && !Overlaps(*ctx.clip, Bounds(ctx.toPixels, r))) return;
    switch (type) {
        case Type::Simple:
            EmitUiQuad(ctx, Texture(), Source(), r, c, look, cornerRadius);
            break;
        case Type::Sliced:
            DrawSliced(ctx, r, c);
            break;
        case Type::Filled:
            DrawFilled(ctx, r, c);
            break;
    }
}

void UiImage::DrawSliced(const UiDrawContext& ctx, const Rect& r, Color c) const {
    const ImageRef tex = Texture();
    const Rect src = Source();
    // Borders mean nothing for flat colour, so one quad does, and it can have rounded corners.
    if (!tex) {
        EmitUiQuad(ctx, nullptr, {}, r, c, look, cornerRadius);
        return;
    }
    // Border in sprite pixels, then in local units; borders wider than the rect shrink together.
    const float L = std::clamp(Safe(border.left), 0.f, src.width),
                R = std::clamp(Safe(border.right), 0.f, src.width - L);
    // Bottom is served first and top gets what is left: 8 and 5 on a 10 pixel high source become 8
    // and 2.
    const float B = std::clamp(Safe(border.bottom), 0.f, src.height),
                T = std::clamp(Safe(border.top), 0.f, src.height - B);
    // Zero, negative and non-finite multipliers count as 1, as this is a divisor.
    const float ppu = Safe(pixelsPerUnitMultiplier, 1) > 0 ? Safe(pixelsPerUnitMultiplier, 1) : 1;
    float bl = L / ppu, br = R / ppu, bb = B / ppu, bt = T / ppu;
    // Borders of 30 and 10 on a 20 wide rect are scaled by 0.5 to 15 and 5; the middle column is
    // then empty.
    if (bl + br > r.width && bl + br > 0) {
        const float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bb + bt > r.height && bb + bt > 0) {
        const float k = r.height / (bb + bt);
        bb *= k;
        bt *= k;
    }
    float xs[4] = {r.x, r.x + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.y, r.y + bb, r.yMax() - bt, r.yMax()};
    // Unturned: inner seams on whole pixels, so neighbouring patches meet without a faint line.
    const Affine2D& m = ctx.toPixels;
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // To pixels, rounded, and back: at scale 2 with no offset, 10.3 goes to 20.6, then 21,
        // then 10.5. The outer edges stay where the rect puts them.
        for (int i = 1; i < 3; ++i) {
            xs[i] = (std::round(m.a * xs[i] + m.tx) - m.tx) / m.a;
            ys[i] = (std::round(m.d * ys[i] + m.ty) - m.ty) / m.d;
        }
    }
    const float us[4] = {src.x, src.x + L, src.xMax() - R, src.xMax()};
    const float vs[4] = {src.y, src.y + T, src.yMax() - B, src.yMax()};  // image rows, top first
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            const Rect local = Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            const int row = 2 - j;  // local rows go up, image rows go down
            const Rect part = Rect::MinMax(us[i], vs[row], us[i + 1], vs[row + 1]);
            // Patches of a zero border are skipped; an empty source part would otherwise mean the
            // whole image to EmitUiQuad.
            if (!(local.width > 0 && local.height > 0 && part.width > 0 && part.height > 0)) continue;
            EmitUiQuad(ctx, tex, part, local, c, look);
        }
    }
}

void UiImage::DrawFilled(const UiDrawContext& ctx, const Rect& r, Color c) const {
    const float f = Clamp01(fillAmount);
    if (f <= 0) return;
    const ImageRef tex = Texture();
    const Rect src = Source();
    // A full fill is one plain quad for every method, which also keeps the rounded corners.
    if (f >= 1) {
        EmitUiQuad(ctx, tex, src, r, c, look, cornerRadius);
        return;
    }
    // Both rects are cut by the same fraction, so the image is cropped and not squeezed: at 0.25 a
    // 200 wide rect shows 50 units, and a 64 pixel source gives 16.
    Rect local = r, part = src;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            local.width = r.width * f;
            part.width = src.width * f;
            if (fillOrigin == FillOrigin::Right) {
                local.x = r.xMax() - local.width;
                part.x = src.xMax() - part.width;
            }
            break;
        case FillMethod::Vertical:
            local.height = r.height * f;
            part.height = src.height * f;
            // From the top, the first image rows are already right and only the local rect moves.
            // From the bottom, the local rect stays and the last image rows are taken.
            if (fillOrigin == FillOrigin::Top)
                local.y = r.yMax() - local.height;
            else
                part.y = src.yMax() - part.height;
            break;
        case FillMethod::Radial360:
            DrawRadial(ctx, r, c, f);
            return;
    }
    EmitUiQuad(ctx, tex, tex ? part : Rect{}, local, c, look);
}

void UiImage::DrawRadial(const UiDrawContext& ctx, const Rect& r, Color c, float amount) const {
    // The sweep is cut into quadrant pieces in the rect's normalised space ([-1,1]^2 around the centre), each
    // a convex polygon; their union is drawn as the whole image clipped to bands of pixel rows.
    auto rot = [cw = fillClockwise](Vec2 v) { return cw ? Vec2{v.y, -v.x} : Vec2{-v.y, v.x}; };
    // The direction is chosen and turned in local space, where y is up; the flip to pixels comes
    // later in toPixels.
    Vec2 start = fillOrigin == FillOrigin::Top      ? Vec2{0, 1}
                 : fillOrigin == FillOrigin::Right  ? Vec2{1, 0}
                 : fillOrigin == FillOrigin::Bottom ? Vec2{0, -1}
                                                    : Vec2{-1, 0};
    const Vec2 centre = r.center(), half{r.width * 0.5f, r.height * 0.5f};
    auto toPixels = [&](Vec2 uv) { return ctx.toPixels.Apply(centre + Mul(uv, half)); };
    std::array<Poly, 4> pieces;
    int count = 0;
    const float quarters = amount * 4;
    for (int k = 0; k < 4; ++k, start = rot(start)) {
        // How much of quadrant k is filled: an amount of 0.6 is 2.4 quarters, giving 1, 1 and 0.4,
        // then the loop stops.
        const float a = std::clamp(quarters - static_cast<float>(k), 0.f, 1.f);
        if (a <= 0) break;
        const Vec2 sweep = rot(start);
        Poly& p = pieces[count++];
        const float angle = a * std::numbers::pi_v<float> * 0.5f;
        p.p[0] = toPixels({0, 0});
        p.p[1] = toPixels(start);
        if (a >= 1) {
            p.p[2] = toPixels(start + sweep);
            p.p[3] = toPixels(sweep);
            p.n = 4;
        } else if (angle <= std::numbers::pi_v<float> * 0.25f) {
            // Up to 45 degrees the ray leaves through the side next to `start`, so a triangle is
            // enough: 0.4 of a quadrant is 36 degrees and meets it about 0.73 along.
            p.p[2] = toPixels(start + sweep * std::tan(angle));
            p.n = 3;
        } else {
            // Past 45 degrees the ray crosses the far side, so the corner joins the polygon: at 60
            // degrees the last point is about 0.58 from the sweep axis.
            p.p[2] = toPixels(start + sweep);
            p.p[3] = toPixels(sweep + start * (1.f / std::tan(angle)));
            p.n = 4;
        }
    }
    if (count == 0) return;
    float minY = pieces[0].p[0].y, maxY = minY;
    for (int i = 0; i < count; ++i)
        for (int j = 0; j < pieces[i].n; ++j) {
            minY = std::min(minY, pieces[i].p[j].y);
            maxY = std::max(maxY, pieces[i].p[j].y);
        }
    // Same pixel-centre rule as RowSpan; row1 is exclusive.
    int row0 = ToInt(std::ceil(minY - 0.5f)), row1 = ToInt(std::ceil(maxY - 0.5f));
    if (ctx.clip) {
        row0 = std::max(row0, ctx.clip->y);
        row1 = std::min(row1, ctx.clip->yMax());
    }
    row1 = std::min(row1, row0 + 16384);  // nothing on a screen is taller

    const ImageRef tex = Texture();
    const Rect src = Source();
    // Bands open from the rows above: equal spans on consecutive rows merge into one clip rect.
    std::array<Span, 4> open{}, cur{};
    int openN = 0, openRow = row0;
    // Draws the open spans as bands from openRow up to endRow, so it must run before the open
    // state is replaced.
    auto flush = [&](int endRow) {
        for (int i = 0; i < openN; ++i) {
            const RectI band{open[i].x0, openRow, open[i].x1 - open[i].x0, endRow - openRow};
            const std::optional<RectI> clip = Intersect(ctx.clip, band);
            if (!clip->empty()) EmitUiQuad(ctx, tex, src, r, c, look, 0, clip);
        }
    };
    // Runs one step past the last row: there curN stays 0, which differs from any open spans and
    // flushes the final band.
    for (int y = row0; y <= row1; ++y) {
        int curN = 0;
        if (y < row1) {
            for (int i = 0; i < count; ++i) {
                int x0, x1;
                if (RowSpan(pieces[i], static_cast<float>(y) + 0.5f, x0, x1)) cur[curN++] = {x0, x1};
            }
            // At most four spans: an insertion sort.
            for (int i = 1; i < curN; ++i)
                for (int j = i; j > 0 && cur[j].x0 < cur[j - 1].x0; --j) std::swap(cur[j], cur[j - 1]);
            // Joins touching spans, which needs them sorted: [3, 5) and [5, 9) become [3, 9).
            // Quadrants side by side then share one clip rect, and no pixel is blended twice.
            int merged = 0;
            for (int i = 0; i < curN; ++i) {
                if (merged > 0 && cur[i].x0 <= cur[merged - 1].x1)
                    cur[merged - 1].x1 = std::max(cur[merged - 1].x1, cur[i].x1);
                else
                    cur[merged++] = cur[i];
            }
            curN = merged;
        }
        const bool same = curN == openN && std::equal(cur.begin(), cur.begin() + curN, open.begin());
        if (same && y < row1) continue;
        flush(y);
        open = cur;
        openN = curN;
        openRow = y;
    }
}

}  // namespace engine
