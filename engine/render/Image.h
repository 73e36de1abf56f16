#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// One straight-alpha RGBA8 pixel; memory order R, G, B, A (SDL_PIXELFORMAT_RGBA32).
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba8&) const = default;
};

Rgba8 ToRgba8(const Color& c);
Color ToColor(Rgba8 p);

// CPU pixel buffer. id() is unique in the process and version() changes on every modification, so
// caches (textures, premultiplied copies) can tell when to rebuild.
class Image {
  public:
    Image();
    Image(int width, int height, Rgba8 fill = {});
    // A copy is a different image: it gets its own id.
    Image(const Image& other);
    Image& operator=(const Image& other);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    ~Image() = default;

    static std::shared_ptr<Image> Make(int width, int height, Rgba8 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 p);
    void Fill(Rgba8 p);
    void Resize(int width, int height, Rgba8 fill = {});

    const Rgba8* data() const { return pixels_.data(); }
    // Writable access counts as a modification.
    Rgba8* MutableData() {
        ++version_;
        return pixels_.data();
    }
    // Call after writing through a pointer obtained earlier.
    void Touch() { ++version_; }
    const Rgba8* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
    size_t ByteSize() const { return pixels_.size() * sizeof(Rgba8); }

  private:
    static uint64_t NextId();

    int width_ = 0, height_ = 0;
    uint64_t id_ = 0;
    uint64_t version_ = 1;
    std::vector<Rgba8> pixels_;
};

using ImageRef = std::shared_ptr<const Image>;

}  // namespace engine
