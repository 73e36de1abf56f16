/*
 * Saves and loads pictures through real files and through memory, and checks that bad input is
 * refused with a failed result. The fixture gives each test a scratch directory and a log sink
 * that counts lines. SetUp and TearDown frame every test, so the directory and the sink last
 * exactly as long as one test.
 */
#include "engine/render/Png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PngTest : ::testing::Test {
    std::filesystem::path dir;
    LogSink previous;
    int logLines = 0;
    void SetUp() override {
        // The fixture's address is part of the name, so fixtures alive at the same time in one
        // process do not share a directory.
        dir = std::filesystem::temp_directory_path() /
              ("render_png_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        previous = SetLogSink([this](std::string_view) { ++logLines; });
    }
    void TearDown() override {
        // The counting sink holds a pointer to this fixture, so it must be gone before the fixture
        // is destroyed.
        SetLogSink(previous);
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const auto p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on file
        // before the path is returned.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

TEST_F(PngTest, RoundTripKeepsEveryPixelIncludingAlpha) {
    Image img(7, 5);
    // Alpha runs from 255 down to 75 and no channel wraps: the largest values are 216, 240 and
    // 216. A loader that mixed up channels or dropped alpha would show.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.SetPixel(x, y, {uint8_t(x * 36), uint8_t(y * 60), uint8_t(x * y * 9), uint8_t(255 - x * 30)});
    const std::string path = (dir / "round.png").string();
    ASSERT_TRUE(SavePng(img, path));
    const auto back = LoadImageFile(path);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->width(), 7);
    ASSERT_EQ(back->height(), 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(back->GetPixel(x, y), img.GetPixel(x, y));
}

TEST_F(PngTest, RejectsWhatIsNotAnImage) {
    const std::string trunc = std::string("\x89PNG\r\n\x1a\n", 8) + "garbage";
    // IHDR claiming 100000 x 100000 pixels.
    std::string huge = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // The lengths are given because the literals contain zero bytes. Width and height are
    // big-endian: 0x000186a0 is 100000.
    huge += std::string("\x00\x01\x86\xa0\x00\x01\x86\xa0\x08\x06\x00\x00\x00", 13);
    huge += std::string(64, '\0');
    EXPECT_FALSE(LoadImageFile(Write("text.png", "hello, not an image")));
    EXPECT_FALSE(LoadImageFile(Write("trunc.png", trunc)));
    EXPECT_FALSE(LoadImageFile(Write("huge.png", huge)));
    EXPECT_FALSE(LoadImageFile(Write("empty.png", "")));
    EXPECT_FALSE(LoadImageFile((dir / "missing.png").string()));
    EXPECT_FALSE(LoadImageMemory(nullptr, 0));
    EXPECT_FALSE(LoadImageMemory(trunc.data(), trunc.size()));
    // Seven loads fail above, and together they must log at least seven lines.
    EXPECT_GE(logLines, 7);
}

TEST_F(PngTest, SaveFailuresReturnFalse) {
    Image img(2, 2);
    // The parent directory does not exist, and saving is not expected to create it.
    EXPECT_FALSE(SavePng(img, (dir / "no_such_dir" / "x.png").string()));
    EXPECT_FALSE(SavePng(Image(), (dir / "empty.png").string()));
}

TEST_F(PngTest, LoadsFromMemory) {
    Image img(3, 3, {10, 20, 30, 255});
    const std::string path = (dir / "m.png").string();
    ASSERT_TRUE(SavePng(img, path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto back = LoadImageMemory(bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetPixel(2, 2), (Rgba8{10, 20, 30, 255}));
}

}  // namespace
}  // namespace engine
