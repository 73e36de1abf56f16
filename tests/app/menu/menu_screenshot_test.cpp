// Real pixels of the menu, the lesson and the menu's popups. Set BP_SCREENSHOT_DIR to keep the frames as
// PNGs.
#include <cstdlib>

#include "engine/render/Png.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/flow/Course.h"
#include "game/flow/CourseManager.h"
#include "game/screens/CommentBorderUI.h"
#include "game/screens/HabitChoose.h"
#include "game/screens/LogoffBorder.h"
#include "game/screens/SettingBorderUI.h"
#include "tests/app/menu/MenuFixture.h"
#include "tests/support/Frames.h"

using namespace Game;

namespace {

class MenuScreenshotTest : public MenuFixture {
  protected:
    engine::Image Shot(const char* name) { return KeptFrame(app_->display()->ReadPixels(), name); }
    // The frame's pixel at a screen point (bottom-left origin) offset by `dx` pixels to the right.
    static engine::Rgba8 At(const engine::Image& img, engine::Vec2 screen, float dx = 0) {
        return img.GetPixel(static_cast<int>(screen.x + dx), static_cast<int>(img.height() - screen.y));
    }
    engine::Vec2 Centre(const std::string& name) {
        engine::GameObject* obj = Find(name);
        auto c = obj ? engine::FindUiObjectScreenCenter(obj) : std::nullopt;
        EXPECT_TRUE(c) << name;
        return c.value_or(engine::Vec2{});
    }
    engine::Rgba8 WorldPixel(const engine::Image& img, engine::Vec3 world) {
        const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return At(img, s.xy());
    }
};

TEST_F(MenuScreenshotTest, TheMenuShowsItsOrangeStartButtonAndGreenLoginButton) {
    Open(0);
    Wait(1.0);
    const engine::Image img = Shot("menu");
    const engine::Rgba8 start = At(img, Centre("btnStart"), -90);
    EXPECT_GT(start.r, 200);
    EXPECT_GT(start.r, start.b + 80);
    const engine::Rgba8 login = At(img, Centre("btnWeiXinLogin"), -90);
    EXPECT_GT(login.g, login.r + 40);
    EXPECT_GT(login.g, login.b + 40);
    // The version line sits in the safe area, above where the host's banner goes (130 of 1280 units).
    const engine::Vec2 version = Centre("versionLabel");
    EXPECT_GT(version.y, img.height() * 130.f / 1280);
}

TEST_F(MenuScreenshotTest, TheMenuKeepsItsLinksInsideTheSafeArea) {
    Open(0);
    // A notch at the top and a gesture bar at the bottom, 60 pixels each.
    app_->engine().SetSafeArea({0, 60, 450, 680});
    Wait(0.2);
    Shot("menu-safe-area");
    EXPECT_GT(Centre("btnLogout").y - 30, 60 + 130.f * 800 / 1280);
    EXPECT_LT(Centre("title").y, 740);
}

TEST_F(MenuScreenshotTest, TheLessonsFingerAndGhostShowWhereEachMoveGoes) {
    Open(1);
    Wait(1.8);  // the finger has brought the ghost over the gap
    engine::Image img = Shot("lesson-first-move");
    Course* guide = CourseManager::Instance()->course.get();
    ASSERT_TRUE(guide && guide->sthOnFinger);
    // The ghost: the green piece's colour, paler than a placed green block, over the gap of row 4.
    const engine::Rgba8 ghost = WorldPixel(img, Sq(35)->transform()->position());
    const engine::Rgba8 placed = WorldPixel(img, Sq(34)->transform()->position());
    EXPECT_GT(ghost.g, ghost.r);
    EXPECT_GT(ghost.g, ghost.b);
    EXPECT_LT(Luma(ghost), Luma(placed));
    // The glove is white just above its fingertip.
    const engine::Rgba8 glove =
        WorldPixel(img, guide->finger->transform()->position() + engine::Vec3{0, -0.25f, 0});
    EXPECT_GT(Luma(glove), 200);
    Drag(0, 27);
    Wait(1.8);
    img = Shot("lesson-second-move");
    const engine::Rgba8 second = WorldPixel(img, Sq(28)->transform()->position());
    EXPECT_GT(second.r, second.b + 40);  // the orange bar's ghost over the gap of row 3
    Drag(1, 27);
    Wait(0.8);
    img = Shot("lesson-done");
    EXPECT_EQ(Filled(), 0);
    EXPECT_FALSE(guide->finger->activeSelf());
    // A second after the lesson the new-user envelope: a red envelope with its golden claim button.
    Wait(0.8);
    ASSERT_TRUE(Showing("RedEnvelopeBorderForFirst"));
    img = Shot("new-user-envelope");
    const engine::Rgba8 claim = At(img, Centre("btnClaim"), -105);
    EXPECT_GT(claim.r, 200);
    EXPECT_GT(claim.g, claim.b + 60);
    const engine::Vec2 c = Centre("btnClaim");
    const engine::Rgba8 envelope = At(img, {c.x - 140, c.y + 120});
    EXPECT_GT(envelope.r, envelope.g + 60);
    EXPECT_GT(envelope.r, envelope.b + 60);
}

TEST_F(MenuScreenshotTest, TheSettingsSwitchShowsGreenWhenOnAndGreyWhenOff) {
    Store("UserGameData", kVeteran);
    Open(1, R"({"data": {"kChannel": "OPPO"}})");
    Popup<SettingBorderUI>();
    Wait(3.5);  // the opening, then the interstitial the settings ask for
    engine::Image img = Shot("settings-oppo");
    const engine::Rgba8 centre = At(img, Centre("goGameCenterBtn"), -120);
    EXPECT_GT(centre.g, centre.r + 40);
    const engine::Vec2 track = Centre("btnMusic");
    const engine::Rgba8 on = At(img, track, -14);
    EXPECT_GT(on.g, on.r + 60);
    Tap("btnMusic");
    Frames(1);
    img = Shot("settings-music-off");
    const engine::Rgba8 off = At(img, track, 14);
    EXPECT_LT(std::abs(off.g - off.r), 30);
    Tap("btnHabit");
    Wait(0.6);
    img = Shot("habit");
    EXPECT_TRUE(Active("btnOffset"));
    Tap("btnRegular");
    Frames(2);
    Shot("habit-chosen");
}

TEST_F(MenuScreenshotTest, TheLogOffAndReviewPopupsReadAsDialogs) {
    Open(0);
    Tap("btnLogout");
    Wait(0.6);
    engine::Image img = Shot("logoff");
    const engine::Rgba8 confirm = At(img, Centre("btnConfirm"), -50);
    EXPECT_GT(confirm.r, confirm.g + 60);
    Tap("btnCancel");
    Wait(0.5);
    Popup<CommentBorderUI>();
    Wait(0.6);
    img = Shot("comment");
    const engine::Rgba8 review = At(img, Centre("btnComment"), -70);
    EXPECT_GT(review.r, review.b + 80);
}

}  // namespace
