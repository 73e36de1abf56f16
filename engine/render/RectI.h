/*
 * Integer rectangle and size types compared by value. Right and bottom edges are exclusive, so
 * rectangles that touch share no pixel.
 */
#pragma once
#include <algorithm>

namespace engine {

// Integer pixel rectangle (clip regions, framebuffer bounds).
struct RectI {
    int x = 0, y = 0, width = 0, height = 0;
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }
    // Rectangles that do not meet give size 0, not a negative one: x spans 0..10 and 15..20 yield
    // x 15, width 0.
    RectI Intersect(const RectI& o) const {
        const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const int x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    bool operator==(const RectI&) const = default;
};

// Integer pixel size (window and framebuffer sizes).
struct SizeI {
    int width = 0, height = 0;
    bool operator==(const SizeI&) const = default;
};

}  // namespace engine
