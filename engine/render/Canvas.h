#pragma once
#include <functional>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"

namespace engine {

// Signed distances in pixels (negative inside), the building blocks for antialiased shapes.
float SdCircle(Vec2 p, Vec2 center, float radius);
float SdRoundedRect(Vec2 p, const Rect& r, float radius);
float SdSegment(Vec2 p, Vec2 a, Vec2 b);  // unsigned distance to the segment
float SdPolygon(Vec2 p, std::span<const Vec2> pts);
// Unsigned distance to a circular arc; degrees, 0 = +x, positive clockwise on screen.
float SdArc(Vec2 p, Vec2 center, float radius, float startDeg, float sweepDeg);

// Draws antialiased shapes onto an Image (straight alpha, "over" compositing). Used to make art at startup,
// so it favours clarity over speed.
class Canvas {
  public:
    using Sdf = std::function<float(Vec2)>;
    using Shader = std::function<Color(Vec2)>;
    enum class Mode { Over, Erase };

    explicit Canvas(Image& target) : img_(target) {}
    Image& image() { return img_; }

    // Coverage comes from the distance field (one pixel of soft edge); `bounds` limits the pixels visited.
    void Fill(const Sdf& shape, const Rect& bounds, const Shader& shader, Mode mode = Mode::Over);
    void Fill(const Sdf& shape, const Rect& bounds, Color color, Mode mode = Mode::Over);

    void FillCircle(Vec2 c, float r, Color color);
    void StrokeCircle(Vec2 c, float r, float width, Color color);
    void FillRoundedRect(const Rect& r, float radius, Color color);
    void FillRoundedRect(const Rect& r, float radius, const Shader& shader);
    void StrokeRoundedRect(const Rect& r, float radius, float width, Color color);
    void StrokeLine(Vec2 a, Vec2 b, float width, Color color);  // round caps
    void StrokePolyline(std::span<const Vec2> pts, float width, Color color, bool closed = false);
    void FillPolygon(std::span<const Vec2> pts, Color color);
    void StrokeArc(Vec2 c, float r, float startDeg, float sweepDeg, float width, Color color);

    static Shader VerticalGradient(float y0, float y1, Color top, Color bottom);

  private:
    Image& img_;
};

// Straight-alpha "over" of colour `c` with extra coverage `k` in 0..1.
void BlendPixel(Rgba8& dst, const Color& c, float k);

}  // namespace engine
