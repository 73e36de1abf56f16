/*
 * Pins down the identity rules of Image that let a cache recognise a picture: the id tells images
 * apart and the version tells apart the states of one image. The remaining tests cover access
 * outside the bounds and the conversion between byte and float colours.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(ImageTest, IdsAreUniqueAndCopiesAreNewImages) {
    std::set<uint64_t> ids;
    // Each temporary dies before the next is made, so ids must stay unique even when memory is
    // reused.
    for (int i = 0; i < 100; ++i) ids.insert(Image(1, 1).id());
    EXPECT_EQ(ids.size(), 100u);
    Image a(2, 2, {1, 2, 3, 4});
    Image b = a;
    EXPECT_NE(a.id(), b.id());
    EXPECT_EQ(b.GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));
    // A moved-from image can no longer be confused with the moved-to one.
    const uint64_t id = a.id();
    Image c = std::move(a);
    EXPECT_EQ(c.id(), id);
    EXPECT_NE(a.id(), id);  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(a.empty());
}

TEST(ImageTest, EveryModificationBumpsTheVersion) {
    Image img(4, 4);
    uint64_t v = img.version();
    // Compares with the last version seen and then stores the current one, so each call reports
    // only what happened since the call before.
    auto changed = [&] {
        const bool bumped = img.version() != v;
        v = img.version();
        return bumped;
    };
    img.SetPixel(1, 1, {255, 0, 0, 255});
    EXPECT_TRUE(changed());
    img.Fill({0, 0, 0, 255});
    EXPECT_TRUE(changed());
    img.MutableData()[0] = {9, 9, 9, 9};
    EXPECT_TRUE(changed());
    img.Resize(8, 2);
    EXPECT_TRUE(changed());
    img = Image(3, 3);
    EXPECT_TRUE(changed());
    (void)img.GetPixel(0, 0);
    EXPECT_FALSE(changed());
}

TEST(ImageTest, OutOfRangeAccessIsHarmless) {
    Image img(3, 2, {5, 5, 5, 255});
    EXPECT_EQ(img.GetPixel(-1, 0), Rgba8{});
    EXPECT_EQ(img.GetPixel(3, 0), Rgba8{});
    EXPECT_EQ(img.GetPixel(0, 2), Rgba8{});
    img.SetPixel(3, 0, {1, 1, 1, 1});
    img.SetPixel(-5, -5, {1, 1, 1, 1});
    EXPECT_EQ(img.GetPixel(2, 1), (Rgba8{5, 5, 5, 255}));
    // A negative side gives an empty image instead of a huge allocation.
    EXPECT_TRUE(Image(-4, 10).empty());
    EXPECT_EQ(Image(0, 10).width(), 0);
}

TEST(ImageTest, ColourConversionRoundTripsBytes) {
    for (int v : {0, 1, 127, 128, 254, 255}) {
        const Rgba8 p{uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), uint8_t(v)};
        EXPECT_EQ(ToRgba8(ToColor(p)), p);
    }
    // Out-of-range channels are clamped, 2 to 255 and -1 to 0, while 0.5 becomes 127.5 and rounds
    // up to 128.
    EXPECT_EQ(ToRgba8(Color(2, -1, 0.5f, 1)), (Rgba8{255, 0, 128, 255}));
}

}  // namespace
}  // namespace engine
