// Real pixels of headless frames of the game scene. Set BP_SCREENSHOT_DIR to keep the frames as PNGs.
#include <cstdlib>

#include "app/art/GameArt.h"
#include "engine/render/Png.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiText.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/Frames.h"

using namespace Game;

namespace {

class ScreenshotTest : public GameFixture {
  protected:
    void LaunchWith(const std::vector<int>& squares, const std::vector<int>& shapes) {
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame(squares, shapes));
        Launch();
    }
    // The pixels of the frame just presented.
    engine::Image Shot(const char* name) { return KeptFrame(app_->display()->ReadPixels(), name); }
    // Frame pixel (top-left origin) of a world point.
    engine::Rgba8 PixelAt(const engine::Image& img, engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return img.GetPixel(static_cast<int>(s.x), static_cast<int>(img.height() - s.y));
    }
};

TEST_F(ScreenshotTest, PlacedBlocksShowTheirColourOverDarkEmptyCells) {
    LaunchWith({27, 28}, {1, 1, 1});
    Wait(1.4);  // loaded blocks grow into place; the start banner over the board has gone
    const engine::Image img = Shot("board");
    ASSERT_EQ(img.width(), 450);
    ASSERT_EQ(img.height(), 800);
    // The centre of a placed block is the centre of its art (blue), give or take filtering.
    const engine::Image& blue = *app::GameArt::Get().blocks[0]->image;
    const engine::Rgba8 art = blue.GetPixel(blue.width() / 2, blue.height() / 2);
    const engine::Rgba8 placed = PixelAt(img, Sq(27)->transform()->position());
    EXPECT_NEAR(placed.r, art.r, 24);
    EXPECT_NEAR(placed.g, art.g, 24);
    EXPECT_NEAR(placed.b, art.b, 24);
    EXPECT_GT(placed.b, placed.r + 60);
    // Most of the cell is block: a point a third of the way to its corner is still blue.
    const engine::Rgba8 offCentre =
        PixelAt(img, Sq(27)->transform()->position() + engine::Vec3{-0.13f, 0.13f, 0});
    EXPECT_GT(offCentre.b, offCentre.r + 60);
    const engine::Rgba8 empty = PixelAt(img, Sq(36)->transform()->position());
    EXPECT_LT(Luma(empty), 70);
    EXPECT_GT(Luma(placed), Luma(empty) + 60);
}

TEST_F(ScreenshotTest, AGreyedPieceIsDarkerThanItsNormalLook) {
    LaunchWith({}, {1, 6, 1});
    Wait(0.6);  // the sparkles of newly offered pieces have gone
    BlockGroup* piece = Slot(1);
    ASSERT_TRUE(piece);
    const engine::Vec3 at = piece->cubes.front()->transform()->position();
    const engine::Rgba8 normal = PixelAt(Shot("tray-normal"), at);
    piece->SetStatus(GroupStatus::Disable);
    Frames(1);
    const engine::Rgba8 grey = PixelAt(Shot("tray-grey"), at);
    EXPECT_LT(Luma(grey), Luma(normal) * 3 / 4);
    // Greyed means desaturated too, not only darker.
    EXPECT_LT(std::abs(grey.r - grey.b), std::abs(normal.r - normal.b) / 2);
}

TEST_F(ScreenshotTest, AColumnClearShowsAVerticalBeamInThePieceColourThatThenGoes) {
    LaunchWith(Col(3, {7}), {1, 1, 1});
    Drag(0, 7 * 8 + 3);
    Frames(6);
    const engine::SpriteRef& beamSprite = app::GameArt::Get().beam;
    engine::ParticleSystem* beam = nullptr;
    for (auto* ps : app_->engine().FindObjectsOfType<engine::ParticleSystem>())
        if (ps->sprite == beamSprite && ps->isPlaying()) beam = ps;
    ASSERT_TRUE(beam) << "no line-clear beam is playing";
    engine::Particle p;
    ASSERT_TRUE(beam->Evaluate(0, p));
    EXPECT_NEAR(p.rotation, 90, 1e-3f);  // turned with the column
    EXPECT_GT(p.size.x, 4.0f);           // as long as the board
    const float x = Sq(3)->transform()->position().x;
    EXPECT_NEAR(p.position.x, x, 1e-3f);
    // Green (the piece's colour) reaches the frame along the column between the rows.
    const engine::Image img = Shot("column-clear");
    const engine::Rgba8 mid = PixelAt(img, {x, Sq(27)->transform()->position().y - 0.39f, 0});
    EXPECT_GT(mid.g, mid.r);
    EXPECT_GT(Luma(mid), 110);
    Wait(1.5);
    for (auto* ps : app_->engine().FindObjectsOfType<engine::ParticleSystem>())
        EXPECT_FALSE(ps->isPlaying() && ps->sprite == beamSprite);
}

// A board in play in every colour, with a piece held over it: the lifted piece (sorting order 11) covers the
// board's blocks (-4), in its own colour.
TEST_F(ScreenshotTest, AHeldPieceIsDrawnOverTheBoardBlocks) {
    std::string squares;
    for (int id = 0; id < 64; ++id) {
        const int r = id / 8, c = id % 8;
        if (r < 3 && (r + c) % 5 != 0) continue;  // a ragged open area at the top
        if (!squares.empty()) squares += ",";
        squares +=
            R"({"id":)" + std::to_string(id) + R"(,"colorType":)" + std::to_string((r * 3 + c / 2) % 5) + "}";
    }
    Store("UserGameData", kVeteran);
    Store("GameSaveData", R"({"validColors": [0, 1, 2, 3, 4], "squareData": [)" + squares +
                              R"(], "blockData": [{"id": 6, "colorType": 3}, {"id": 4, "colorType": 1},
                              {"id": 1, "colorType": 2}]})");
    Launch();
    Wait(0.6);
    Shot("showcase");
    app::BoardDriver driver(app_->automation());
    ASSERT_FALSE(driver.Press(0));
    ASSERT_FALSE(driver.MoveTo(36));
    Frames(2);
    BlockGroup* held = Slot(0);
    ASSERT_TRUE(held);
    ASSERT_TRUE(Sq(36)->block);
    const engine::Image img = Shot("holding");
    const engine::Rgba8 over = PixelAt(img, held->cubes.front()->transform()->position());
    const engine::Image& pink = *app::GameArt::Get().blocks[3]->image;
    const engine::Rgba8 art = pink.GetPixel(pink.width() / 2, pink.height() / 2);
    EXPECT_NEAR(over.r, art.r, 30);
    EXPECT_NEAR(over.g, art.g, 30);
    EXPECT_NEAR(over.b, art.b, 30);
    driver.Release();
}

TEST_F(ScreenshotTest, TheHintPulsesAndKeepsPulsing) {
    LaunchWith({}, {1, 1, 1});
    Square* sq = Sq(10);
    ASSERT_TRUE(sq->selectedTween);
    auto* sr = sq->selected->GetComponent<engine::SpriteRenderer>();
    for (int id : {10, 11, 18, 19}) Sq(id)->ShowSelected(true);
    float lo = 1, hi = 0;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        lo = std::min(lo, sr->color.a);
        hi = std::max(hi, sr->color.a);
    }
    EXPECT_LT(lo, 0.45f);
    EXPECT_GT(hi, 0.9f);
    EXPECT_TRUE(sq->selectedTween->IsActive());
    EXPECT_TRUE(sq->selectedTween->IsPlaying());
    // Lit at its brightest, the hint's rim is much brighter than an empty cell.
    while (sr->color.a < 0.95f) Frames(1);
    const engine::Image img = Shot("hint");
    const engine::Vec3 c = sq->transform()->position();
    EXPECT_GT(Luma(PixelAt(img, c + engine::Vec3{0.36f, 0, 0})),
              Luma(PixelAt(img, Sq(40)->transform()->position())) + 80);
}

// A HUD label on a canvas scaled from the 720 x 1280 design: its white ink lands in its rect at the top of
// the frame and nowhere beside it, measured with the display's own font.
TEST_F(ScreenshotTest, AUiLabelIsDrawnWhereItsRectIs) {
    LaunchWith({}, {1, 1, 1});
    EXPECT_EQ(&engine::UiText(), &app_->display()->Text());
    engine::GameObject::Find("GameHud")->SetActive(false);  // only this label in the top of the frame
    engine::RectTransform* root = engine::RectTransform::Create("Hud");
    root->gameObject()->AddComponent<engine::UiCanvas>()->sortingOrder = 5;
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    engine::RectTransform* rt = engine::RectTransform::Create("score", root);
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    rt->sizeDelta = {320, 120};
    rt->SetAnchoredPosition({0, -120});
    auto* label = rt->gameObject()->AddComponent<engine::Text>();
    label->text = "8888";
    label->fontSize = 96;
    label->alignment = engine::Text::Anchor::MiddleCenter;
    Frames(1);
    const engine::Image img = Shot("label");
    // The rect is 200 x 75 pixels centred at (225, 75) on the 450-wide frame.
    auto bright = [&](int x0, int x1) {
        int n = 0;
        for (int y = 40; y < 110; ++y)
            for (int x = x0; x < x1; ++x) n += Luma(img.GetPixel(x, y)) > 200 ? 1 : 0;
        return n;
    };
    EXPECT_GT(bright(125, 325), 600);
    EXPECT_EQ(bright(0, 110) + bright(340, 450), 0);
}

TEST(ScreenshotOption, WritesThePngOfTheLastFrameAtTheEnd) {
    TempDir dir;
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path / "data";
    o.scene = 1;
    o.seconds = 0.2f;
    o.width = 300;
    o.height = 520;
    o.screenshot = dir.path / "shot.png";
    app::App game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_EQ(game.RunHeadless(), 0);
    EXPECT_TRUE(game.Finish());
    auto png = engine::LoadImageFile(o.screenshot.string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 300);
    EXPECT_EQ(png->height(), 520);
    EXPECT_EQ(game.engine().screenSize(), (engine::Vec2{300, 520}));

    o.screenshot = dir.path / "missing-dir" / "x" / "shot.png";
    app::App broken(o);
    ASSERT_TRUE(broken.Start(error)) << error;
    broken.RunHeadless();
    EXPECT_FALSE(broken.Finish());
}

}  // namespace
