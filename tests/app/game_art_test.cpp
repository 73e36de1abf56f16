/*
 * Checks the painted art by reading its pixels back, with no app or scene started. Two separate
 * paintings are compared pixel by pixel to show that painting gives a repeatable result, and the
 * block tiles returned by Get() are sampled at fixed points for opacity and colour.
 */
#include <gtest/gtest.h>

#include "app/art/BackgroundArt.h"
#include "app/art/GameArt.h"

namespace {

// Sizes are compared first, so the loop never reads b outside its bounds. Two empty images count
// as equal, which is why the first test also checks a list of sprites for emptiness.
bool SamePixels(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.GetPixel(x, y) == b.GetPixel(x, y))) return false;
    return true;
}

// How long painting takes is measured in bench/app/game_art_bench.cpp.
TEST(GameArt, PaintsTheSameImagesEveryTime) {
    const app::GameArt a = app::GameArt::Paint();
    const app::GameArt b = app::GameArt::Paint();
    for (std::size_t i = 0; i < a.blocks.size(); ++i) {
        // ASSERT rather than EXPECT, because the next line dereferences these pointers.
        ASSERT_TRUE(a.blocks[i] && a.blocks[i]->image);
        EXPECT_TRUE(SamePixels(*a.blocks[i]->image, *b.blocks[i]->image)) << i;
    }
    EXPECT_TRUE(SamePixels(*a.hint->image, *b.hint->image));
    EXPECT_TRUE(SamePixels(*a.popupPanel->image, *b.popupPanel->image));
    EXPECT_TRUE(
        SamePixels(*app::art::PaintBackground(90, 160, 0.4f), *app::art::PaintBackground(90, 160, 0.4f)));
    for (const auto& s :
         {a.cell, a.landing, a.puff, a.glow, a.spark, a.star, a.twinkle, a.beam, a.popupPanel})
        EXPECT_TRUE(s && s->image && !s->image->empty());
    for (const auto& s : a.buttons) EXPECT_TRUE(s && s->image);
    EXPECT_TRUE(a.IconSprite(engine::Icon::Close));
}

// Blocks must read apart at a glance: the five colours differ clearly in hue at their centres, and each tile
// is opaque in the middle with transparent corners (rounded).
TEST(GameArt, BlockColoursAreDistinctRoundedTiles) {
    const app::GameArt& art = app::GameArt::Get();
    std::vector<engine::Rgba8> centres;
    for (const auto& b : art.blocks) {
        const engine::Image& img = *b->image;
        EXPECT_EQ(img.GetPixel(0, 0).a, 0);
        EXPECT_EQ(img.GetPixel(img.width() / 2, img.height() / 2).a, 255);
        centres.push_back(img.GetPixel(img.width() / 2, img.height() * 2 / 3));
    }
    for (std::size_t i = 0; i < centres.size(); ++i)
        for (std::size_t j = i + 1; j < centres.size(); ++j) {
            // Sum of the three channel differences, from 0 to 765. For example (200, 40, 40)
            // against (40, 40, 200) gives 320 and passes, while two greys 30 apart give exactly 90
            // and fail.
            const int d = std::abs(centres[i].r - centres[j].r) + std::abs(centres[i].g - centres[j].g) +
                          std::abs(centres[i].b - centres[j].b);
            EXPECT_GT(d, 90) << i << " vs " << j;
        }
}

}  // namespace
