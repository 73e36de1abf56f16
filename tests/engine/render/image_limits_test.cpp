// Images from outside: the size an encoded image declares is read before any decoder runs, downloads are
// only decoded within a side limit, and large pictures shrink without darkening their transparent edges.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/ImageScale.h"
#include "engine/render/Png.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Encodes a flat picture with SDL's own writers.
std::string Encode(ImageFormat format, int w, int h) {
    TempDir dir;
    const auto path = dir.path / "picture";
    Image picture(w, h, {40, 160, 220, 255});
    if (format == ImageFormat::Png) {
        EXPECT_TRUE(SavePng(picture, path.string()));
        return ReadFile(path);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(picture.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    const int rc = format == ImageFormat::Jpeg ? IMG_SaveJPG(s, path.string().c_str(), 90)
                                               : SDL_SaveBMP(s, path.string().c_str());
    SDL_FreeSurface(s);
    EXPECT_EQ(rc, 0) << SDL_GetError();
    return ReadFile(path);
}

// The smallest GIF: a logical screen, a frame descriptor of its own size, one pixel of data.
std::string Gif(int screenW, int screenH, int frameW, int frameH) {
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    std::string g = "GIF89a" + le16(screenW) + le16(screenH) + std::string("\x80\x00\x00", 3);
    g += std::string(6, '\0');                                // two-colour table
    g += std::string("\x21\xF9\x04\x00\x00\x00\x00\x00", 8);  // graphic control
    g += "\x2C" + le16(0) + le16(0) + le16(frameW) + le16(frameH) + std::string(1, '\0');
    g += std::string("\x02\x02\x44\x01\x00\x3B", 6);
    return g;
}

// A WebP header with an extended-format chunk (canvas size minus one, 24 bits each).
std::string WebpHeader(int w, int h) {
    auto le24 = [](int v) {
        return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF)};
    };
    return "RIFF" + std::string(4, '\x40') + "WEBP" + "VP8X" + std::string("\x0A\0\0\0", 4) +
           std::string(4, '\0') + le24(w - 1) + le24(h - 1);
}

struct Quiet {
    LogSink previous = SetLogSink([](std::string_view) {});
    ~Quiet() { SetLogSink(previous); }
};

TEST(ImageHeader, ReadsTheDeclaredSizeOfEveryKnownFormat) {
    struct Case {
        std::string bytes;
        ImageFormat format;
        int w, h;
    };
    const Case cases[] = {
        {Encode(ImageFormat::Png, 37, 21), ImageFormat::Png, 37, 21},
        {Encode(ImageFormat::Jpeg, 40, 24), ImageFormat::Jpeg, 40, 24},
        {Encode(ImageFormat::Bmp, 13, 9), ImageFormat::Bmp, 13, 9},
        {Gif(16, 12, 16, 12), ImageFormat::Gif, 16, 12},
        // A frame reaching past a small screen is what the decoder allocates for.
        {Gif(4, 4, 20000, 3), ImageFormat::Gif, 20000, 4},
        {WebpHeader(640, 480), ImageFormat::Webp, 640, 480},
    };
    for (const Case& c : cases) {
        const auto info = ReadImageHeader(c.bytes.data(), c.bytes.size());
        ASSERT_TRUE(info) << ImageFormatName(c.format);
        EXPECT_EQ(info->format, c.format);
        EXPECT_EQ(info->width, c.w) << ImageFormatName(c.format);
        EXPECT_EQ(info->height, c.h) << ImageFormatName(c.format);
    }
}

TEST(ImageHeader, CutOrForeignDataDeclaresNothing) {
    const std::string png = Encode(ImageFormat::Png, 8, 8);
    const std::string jpeg = Encode(ImageFormat::Jpeg, 8, 8);
    for (const std::string& bytes :
         {png.substr(0, 20), jpeg.substr(0, 40), std::string("<html>not a picture"), std::string("/* XPM */"),
          std::string()})
        EXPECT_FALSE(ReadImageHeader(bytes.data(), bytes.size())) << bytes.size();
    EXPECT_FALSE(ReadImageHeader(nullptr, 10));
}

TEST(ImageLimits, DownloadsDecodeOnlyWithinTheSideLimit) {
    Quiet quiet;
    const std::string png = Encode(ImageFormat::Png, 40, 30);
    auto image = LoadImageMemoryLimited(png.data(), png.size(), 64);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 40);
    EXPECT_EQ(image->GetPixel(5, 5), (Rgba8{40, 160, 220, 255}));
    EXPECT_FALSE(LoadImageMemoryLimited(png.data(), png.size(), 32));
    const std::string jpeg = Encode(ImageFormat::Jpeg, 40, 30);
    EXPECT_TRUE(LoadImageMemoryLimited(jpeg.data(), jpeg.size(), 40));
    EXPECT_FALSE(LoadImageMemoryLimited(jpeg.data(), jpeg.size(), 39));
    // A header claiming a huge frame is refused before the decoder sees it.
    const std::string gif = Gif(4, 4, 30000, 30000);
    EXPECT_FALSE(LoadImageMemoryLimited(gif.data(), gif.size(), 2048));
    // Formats that do not declare their size are not decoded at all.
    const std::string xpm = "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #FF0000\", \"a\"};\n";
    EXPECT_FALSE(LoadImageMemoryLimited(xpm.data(), xpm.size(), 2048));
}

TEST(ImageScale, ShrinksToFitKeepingTheAspectAndCleanEdges) {
    auto small = Image::Make(20, 10);
    EXPECT_EQ(ShrinkToFit(small, 20), small);  // already fits: the same picture

    // Left half opaque red, right half clear: the halves stay apart and the red stays red.
    auto half = Image::Make(40, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) half->SetPixel(x, y, {255, 0, 0, 255});
    auto fitted = ShrinkToFit(half, 10);
    ASSERT_EQ(fitted->width(), 10);
    ASSERT_EQ(fitted->height(), 5);
    EXPECT_EQ(fitted->GetPixel(2, 2), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(fitted->GetPixel(8, 2).a, 0);

    // One opaque and one clear pixel average to half-covered red, not to dark red.
    auto pair = Image::Make(2, 1);
    pair->SetPixel(0, 0, {255, 0, 0, 255});
    const Rgba8 mixed = ShrinkToFit(pair, 1)->GetPixel(0, 0);
    EXPECT_EQ(mixed.r, 255);
    EXPECT_NEAR(mixed.a, 128, 1);
}

}  // namespace
}  // namespace engine
