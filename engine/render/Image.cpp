/*
 * Owns a row-major pixel array and tracks its identity for caches. An id names the object and a
 * version counts its changes; constructors, assignments and writers must keep the pair from
 * describing two different contents.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
uint8_t ToByte(float v) {
    // Clamps first, then rounds to nearest: 0.5 becomes 127.5 and then 128, and 1.2 becomes 255.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
// Guards against absurd sizes from bad input; 16384² is far beyond any screen or asset here.
int ClampDim(int v) {
    return std::clamp(v, 0, 16384);
}
}  // namespace

Rgba8 ToRgba8(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}
Color ToColor(Rgba8 p) {
    return {p.r / 255.f, p.g / 255.f, p.b / 255.f, p.a / 255.f};
}

uint64_t Image::NextId() {
    static std::atomic<uint64_t> next{1};
    // Relaxed order is enough, since only uniqueness matters. Ids start at 1.
    return next.fetch_add(1, std::memory_order_relaxed);
}

Image::Image() : id_(NextId()) {}

Image::Image(int width, int height, Rgba8 fill) : id_(NextId()) {
    Resize(width, height, fill);
}

Image::Image(const Image& other)
    : width_(other.width_), height_(other.height_), id_(NextId()), pixels_(other.pixels_) {}

Image& Image::operator=(const Image& other) {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = other.pixels_;
        // The target keeps its id, so the version has to tell caches about the new pixels.
        ++version_;
    }
    return *this;
}

Image::Image(Image&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      id_(other.id_),
      version_(other.version_),
      pixels_(std::move(other.pixels_)) {
    other.width_ = other.height_ = 0;
    other.pixels_.clear();
    other.id_ = NextId();
}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        width_ = other.width_;
        height_ = other.height_;
        pixels_ = std::move(other.pixels_);
        // Unlike move construction, both objects keep their ids, so both versions rise.
        ++version_;
        other.width_ = other.height_ = 0;
        other.pixels_.clear();
        ++other.version_;
    }
    return *this;
}

std::shared_ptr<Image> Image::Make(int width, int height, Rgba8 fill) {
    return std::make_shared<Image>(width, height, fill);
}

Rgba8 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Image::SetPixel(int x, int y, Rgba8 p) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = p;
    ++version_;
}

void Image::Fill(Rgba8 p) {
    std::fill(pixels_.begin(), pixels_.end(), p);
    ++version_;
}

void Image::Resize(int width, int height, Rgba8 fill) {
    width_ = ClampDim(width);
    height_ = ClampDim(height);
    // One zero side makes both zero, so empty images look alike.
    if (width_ == 0 || height_ == 0) width_ = height_ = 0;
    // Old pixels are discarded, not rescaled or kept.
    pixels_.assign(static_cast<size_t>(width_) * height_, fill);
    ++version_;
}

}  // namespace engine
