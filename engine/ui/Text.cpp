/*
 * Measures text and emits a draw command for it, working in pixels and converting back to canvas
 * units for callers. The scale comes from a transform matrix, and SizePx turns the font size or
 * best fit into a pixel size. PreferredSize and Populate both go through SizePx, so measuring and
 * drawing share one sizing rule. Two single-entry caches avoid repeated layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/UiMath.h"
#include "engine/ui/UiText.h"

namespace engine {

using namespace uimath;

namespace {
int ToPx(float canvasUnits, float scale) {
    return std::clamp(ToInt(std::round(canvasUnits * scale)), 1, 512);
}
}  // namespace

// Holds one result, so alternating between two widths measures each time.
Vec2 Text::MeasurePx(int sizePx, int wrapPx) {
    if (measured_.sizePx != sizePx || measured_.wrapPx != wrapPx || measured_.text != text) {
        measured_.text = text;
        measured_.sizePx = sizePx;
        measured_.wrapPx = wrapPx;
        measured_.size = UiText().Measure(text, sizePx, static_cast<float>(wrapPx));
    }
    return measured_.size;
}

int Text::SizePx(Scale s, Vec2 boxPx) {
    if (!bestFit) return ToPx(static_cast<float>(fontSize), s.y);
    const int lo = ToPx(static_cast<float>(std::min(bestFitMinSize, bestFitMaxSize)), s.y);
    const int hi = ToPx(static_cast<float>(std::max(bestFitMinSize, bestFitMaxSize)), s.y);
    const bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    const int boxW = std::max(0, ToInt(boxPx.x)), boxH = std::max(0, ToInt(boxPx.y));
    Fitted& f = fitted_;
    if (f.minPx == lo && f.maxPx == hi && f.boxW == boxW && f.boxH == boxH && f.wrap == wrap &&
        f.text == text)
        return f.sizePx;
    // Largest size that fits; sizes grow monotonically, so bisect.
    int good = lo, a = lo, b = hi;
    // Starting good at lo means the minimum is returned even when nothing fits. From 10 to 40,
    // with 30 the largest that fits, the sizes tried are 25, 33, 29, 31 and 30.
    while (a <= b) {
        const int mid = a + (b - a) / 2;
        const Vec2 m = UiText().Measure(text, mid, wrap ? static_cast<float>(boxW) : 0.f);
        if (m.x <= static_cast<float>(boxW) + 0.5f && m.y <= static_cast<float>(boxH) + 0.5f) {
            good = mid;
            a = mid + 1;
        } else {
            b = mid - 1;
        }
    }
    f = {text, lo, hi, boxW, boxH, wrap, good};
    return good;
}

Text::Scale Text::CurrentScale() {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Affine2D m = rt->LocalToScreen();
    // Lengths of the matrix's two axis vectors, so rotation does not change the scale. The
    // fallback of 1 keeps PreferredSize and ResolvedFontSize from dividing by zero.
    const float sx = Len({m.a, m.b}), sy = Len({m.c, m.d});
    return {sx > 1e-6f && std::isfinite(sx) ? sx : 1.f, sy > 1e-6f && std::isfinite(sy) ? sy : 1.f};
}

Vec2 Text::PreferredSize() {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Scale s = CurrentScale();
    const Rect r = rt->rect();
    const Vec2 boxPx{r.width * s.x, r.height * s.y};
    const int wrapPx = horizontalOverflow == HorizontalOverflow::Wrap ? std::max(0, ToInt(boxPx.x)) : 0;
    const Vec2 px = MeasurePx(SizePx(s, boxPx), wrapPx);
    // At a scale of 2, a 100-unit rect wraps at 200 px, and a measured width of 180 px comes back
    // as 90 units.
    return {px.x / s.x, px.y / s.y};
}

int Text::ResolvedFontSize() {
    if (!bestFit) return fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return fontSize;
    const Scale s = CurrentScale();
    const Rect r = rt->rect();
    return ToInt(std::round(static_cast<float>(SizePx(s, {r.width * s.x, r.height * s.y})) / s.y));
}

void Text::Populate(const UiDrawContext& ctx) {
    if (text.empty() || !ctx.out) return;
    const Color c = DrawColor(ctx.alpha);
    if (!(c.a > 0)) return;
    const Affine2D& m = ctx.toPixels;
    const Rect& r = ctx.rect;
    const Scale s{Len({m.a, m.b}), Len({m.c, m.d})};
    if (!(s.x > 1e-6f && s.y > 1e-6f) || !std::isfinite(s.x) || !std::isfinite(s.y)) return;

    TextCmd cmd;
    if (m.b == 0 && m.c == 0) {
        cmd.box = Bounds(m, r);
    } else {
        // A rotated node is sent as an upright box with the same centre and scaled size, plus an
        // angle, since its bounding box would not match the area the text is laid out in.
        const Vec2 centre = m.Apply(r.center());
        const Vec2 size{r.width * s.x, r.height * s.y};
        cmd.box = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
        cmd.rotationDeg = std::atan2(m.b, m.a) * 180.f / std::numbers::pi_v<float>;
    }
    if (!std::isfinite(cmd.box.x) || !std::isfinite(cmd.box.y) || !std::isfinite(cmd.box.width) ||
        !std::isfinite(cmd.box.height))
        return;
    if (ctx.clip) {
        // Overflowing text may spill past its box; only skip it when it is far from the clip.
        const Rect& b = cmd.box;
        // Three box sizes across, centred on the box: x 100 with width 50 is tested as 50 to 200.
        const Rect grown{b.x - b.width, b.y - b.height, b.width * 3, b.height * 3};
        if (!Overlaps(*ctx.clip, grown)) return;
    }
    cmd.utf8 = text;
    cmd.sizePx = SizePx(s, {cmd.box.width, cmd.box.height});
    cmd.color = c;
    // Relies on Anchor listing three columns per row, top row first: MiddleRight is 5, so 5 % 3 =
    // 2 is right and 5 / 3 = 1 is middle.
    const int a = static_cast<int>(alignment);
    cmd.hAlign = a % 3 == 0 ? HAlign::Left : a % 3 == 1 ? HAlign::Center : HAlign::Right;
    cmd.vAlign = a / 3 == 0 ? VAlign::Top : a / 3 == 1 ? VAlign::Middle : VAlign::Bottom;
    cmd.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    cmd.overflow = verticalOverflow == VerticalOverflow::Truncate ? Overflow::Truncate : Overflow::Overflow;
    cmd.clip = ctx.clip;
    if (outline) {
        // Scaled on a copy so the component keeps canvas units. The width follows s.y, as the font
        // size does.
        TextOutline o = *outline;
        o.width = Safe(o.width) * s.y;
        o.color.a *= ctx.alpha;
        cmd.outline = o;
    }
    if (shadow) {
        TextShadow sh = *shadow;
        sh.offset = {Safe(sh.offset.x) * s.x, Safe(sh.offset.y) * s.y};
        sh.color.a *= ctx.alpha;
        cmd.shadow = sh;
    }
    ctx.out->Add(std::move(cmd));
}

}  // namespace engine
