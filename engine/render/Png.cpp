/*
 * Moves images between encoded bytes and Image through SDL_image. File and plain memory loads
 * share Decode, which screens the input before decoding; the limited load instead reads the header
 * of every supported format first and refuses by its size. Both paths end in FromSurface, which
 * takes over the SDL surface, checks the decoded size and copies the pixels out. Saving goes the
 * other way by wrapping the Image's pixels in a temporary surface.
 */
#include "engine/render/Png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"

namespace engine {
namespace {

// Longest side accepted. At four bytes a pixel, 8192x8192 already takes 256 MiB.
constexpr int kMaxDim = 8192;

// The function-local static makes the initialisation run once, even when several threads arrive
// together.
void InitOnce() {
    static const bool done = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
        return true;
    }();
    (void)done;
}

// Takes ownership of `loaded` and frees it on every path. Null is accepted and means the load
// before it failed, so the SDL_image error is logged here.
std::shared_ptr<Image> FromSurface(SDL_Surface* loaded, const std::string& what, int maxDim = kMaxDim) {
    if (!loaded) {
        LogLine("image: cannot load " + what + ": " + IMG_GetError());
        return nullptr;
    }
    // Checks the real decoded size, which also covers formats that PngTooLarge does not look at.
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > maxDim || loaded->h > maxDim) {
        LogLine("image: rejected " + what + ": size " + std::to_string(loaded->w) + "x" +
                std::to_string(loaded->h));
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        LogLine("image: cannot convert " + what + ": " + SDL_GetError());
        return nullptr;
    }
    auto img = Image::Make(rgba->w, rgba->h);
    if (SDL_LockSurface(rgba) == 0) {
        Rgba8* dst = img->MutableData();
        // Copies row by row because the surface's pitch may be larger than width * 4, while the
        // Image's rows are packed.
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(dst + static_cast<size_t>(y) * rgba->w,
                        static_cast<const Uint8*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                        static_cast<size_t>(rgba->w) * 4);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return img;
}

// A PNG header can claim any size; refuse before the decoder allocates for it.
bool PngTooLarge(const unsigned char* p, size_t n) {
    // False only means there is no reason to refuse here: other formats and short data also give
    // false and go on to the decoder.
    static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 24 || std::memcmp(p, kSig, 8) != 0) return false;
    // A PNG keeps its width at byte 16 and its height at byte 20, most significant byte first,
    // hence the 24-byte minimum. Bytes 00 00 20 01 read as 8193 and are refused.
    auto be32 = [p](size_t o) {
        return uint32_t(p[o]) << 24 | uint32_t(p[o + 1]) << 16 | uint32_t(p[o + 2]) << 8 | p[o + 3];
    };
    return be32(16) > kMaxDim || be32(20) > kMaxDim;
}

std::shared_ptr<Image> Decode(const void* data, size_t size, const std::string& what) {
    // The cap of 1 GiB keeps the size within the int that SDL_RWFromConstMem takes.
    if (!data || size == 0 || size > (1u << 30)) {
        LogLine("image: no data to decode for " + what);
        return nullptr;
    }
    if (PngTooLarge(static_cast<const unsigned char*>(data), size)) {
        LogLine("image: rejected " + what + ": too large");
        return nullptr;
    }
    InitOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close `rw`, even when loading fails. The caller's bytes are read in
    // place and must stay alive until this returns.
    return FromSurface(IMG_Load_RW(rw, 1), what);
}

}  // namespace

bool SavePng(const Image& image, const std::string& path) {
    if (image.empty()) {
        LogLine("image: not saving an empty image to " + path);
        return false;
    }
    InitOnce();
    // SDL only reads through the pointer here; the cast satisfies its non-const signature.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(image.data()), image.width(), image.height(),
                                           32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        LogLine(std::string("image: cannot wrap pixels: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) LogLine("image: cannot save " + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::shared_ptr<Image> LoadImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogLine("image: cannot open " + path);
        return nullptr;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.empty()) {
        LogLine("image: empty file " + path);
        return nullptr;
    }
    return Decode(bytes.data(), bytes.size(), path);
}

std::shared_ptr<Image> LoadImageMemory(const void* data, size_t size) {
    return Decode(data, size, "image data");
}

std::shared_ptr<Image> LoadImageMemoryLimited(const void* data, size_t size, int maxSide) {
    // A caller can tighten the general limit but not raise it.
    maxSide = std::min(maxSide, kMaxDim);
    const auto header = ReadImageHeader(data, size);
    if (!header) {
        LogLine("image: refused downloaded data: not an image of a known format");
        return nullptr;
    }
    if (header->width > maxSide || header->height > maxSide || size > (1u << 30)) {
        LogLine("image: refused downloaded image of " + std::to_string(header->width) + "x" +
                std::to_string(header->height) + " (at most " + std::to_string(maxSide) + " a side)");
        return nullptr;
    }
    InitOnce();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return nullptr;
    // The decoded surface is measured against the same limit again, in case its size differs from
    // what the header declared.
    return FromSurface(IMG_LoadTyped_RW(rw, 1, ImageFormatName(header->format)), "downloaded image", maxSide);
}

}  // namespace engine
