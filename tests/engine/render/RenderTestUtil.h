/*
 * Measures rendered pictures, so that tests can say what was drawn without comparing whole images.
 * Differs is the base of it all: FindInk uses it to pick out the pixels that are not background,
 * and Near is its exact opposite, for holding one pixel against an expected colour. PrintTo sits
 * in the pixel type's own namespace, where GoogleTest finds it and prints readable numbers when a
 * check fails.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "engine/render/Image.h"
#include "engine/render/RectI.h"

namespace engine::test {

// Pixels that differ from the background colour: how many, where, and their average colour.
struct Ink {
    int count = 0;
    double cx = 0, cy = 0;
    double r = 0, g = 0, b = 0;
    // With no ink the minimums stay huge and the maximums stay -1, so look at count before relying
    // on the box.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
};

inline bool Differs(Rgba8 a, Rgba8 b, int tol = 8) {
    return std::abs(a.r - b.r) > tol || std::abs(a.g - b.g) > tol || std::abs(a.b - b.b) > tol ||
           std::abs(a.a - b.a) > tol;
}

inline Ink FindInk(const Image& img, Rgba8 bg, RectI region = {0, 0, 1 << 20, 1 << 20}, int tol = 8) {
    Ink ink;
    // Cuts the default 1 << 20 region down to the image.
    const RectI r = region.Intersect({0, 0, img.width(), img.height()});
    for (int y = r.y; y < r.yMax(); ++y)
        for (int x = r.x; x < r.xMax(); ++x) {
            const Rgba8 p = img.GetPixel(x, y);
            if (!Differs(p, bg, tol)) continue;
            ++ink.count;
            ink.cx += x;
            ink.cy += y;
            ink.r += p.r;
            ink.g += p.g;
            ink.b += p.b;
            ink.minX = std::min(ink.minX, x);
            ink.minY = std::min(ink.minY, y);
            ink.maxX = std::max(ink.maxX, x);
            ink.maxY = std::max(ink.maxY, y);
        }
    if (ink.count) {
        ink.cx /= ink.count;
        ink.cy /= ink.count;
        ink.r /= ink.count;
        ink.g /= ink.count;
        ink.b /= ink.count;
    }
    return ink;
}

inline bool Near(Rgba8 a, Rgba8 b, int tol) {
    return !Differs(a, b, tol);
}

}  // namespace engine::test

namespace engine {
inline void PrintTo(const Rgba8& p, std::ostream* os) {
    *os << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << "," << int(p.a) << ")";
}
}  // namespace engine
