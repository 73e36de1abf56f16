// Real pixels of the simulated host's views over the game scene. Set BP_SCREENSHOT_DIR to keep the frames.
#include <cstdlib>

#include "app/host/HostSetup.h"
#include "engine/render/Png.h"
#include "engine/scene/Camera.h"
#include "framework/ui/GameTips.h"
#include "platform/AdManager.h"
#include "platform/PlatformManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/Frames.h"

using namespace Game;

namespace {

class HostScreenshotTest : public GameFixture {
  protected:
    void SetUp() override {
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame(Row(7, {2, 5}), {1, 6, 12}, 860));
        Launch();
        Wait(0.6);
        // The reference frame, taken once the opening effects have settled and before a test
        // raises any host view. Points compared with it should lie where the game itself does not
        // change in the meantime.
        before = app_->display()->ReadPixels();
    }
    engine::Image Shot(const char* name) { return KeptFrame(app_->display()->ReadPixels(), name); }
    // Frame pixel (top-left origin) of a point given in 720 x 1280 canvas units from the bottom-left corner.
    static engine::Rgba8 At(const engine::Image& img, float x, float y) {
        // The width alone sets the scale, and y is flipped. On a 450 x 800 frame s is 0.625, so
        // canvas point (10, 10) becomes pixel (6, 793). y must be above 0, because 0 would give
        // the row just past the last one.
        const float s = static_cast<float>(img.width()) / 720.0f;
        return img.GetPixel(static_cast<int>(x * s), static_cast<int>(img.height() - y * s));
    }
    // The tolerance applies to each channel separately and alpha is ignored: (14, 4, 36) still
    // matches (8, 10, 30), but a difference of 7 in one channel does not.
    static bool Same(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 6) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    engine::Image before;
};

TEST_F(HostScreenshotTest, TheRewardedVideoCoversTheGameWithItsCountdownUntilItCloses) {
    // With five seconds of video the waits below land in different phases, counted from the
    // request: loading at 0.2 s, playing at 2.2 s, rewarded at 5.5 s and closed at 7 s.
    ASSERT_FALSE(Host().Change({{"videoSeconds", 5}}));
    AdManager::Instance()->ShowVideo("Revival", [] {});
    Wait(0.2);
    const engine::Image loading = Shot("host_video_loading");  // the game's own mask while it loads
    EXPECT_LT(Luma(At(loading, 360, 640)), Luma(At(before, 360, 640)));
    Wait(2);
    const engine::Image playing = Shot("host_video");
    // The dark frame of the video over everything, the advert's sky in the middle.
    EXPECT_TRUE(Same(At(playing, 10, 10), engine::Rgba8{8, 10, 30, 255}));
    EXPECT_FALSE(Same(At(playing, 360, 900), At(before, 360, 900)));
    // Guards the dereference on the next line, since video() is empty when none is running.
    ASSERT_TRUE(Host().video());
    EXPECT_EQ(Host().video()->phase, engine::SimulatedHost::Video::Phase::Playing);
    Wait(3.3);
    Shot("host_video_rewarded");
    EXPECT_EQ(Host().video()->phase, engine::SimulatedHost::Video::Phase::Rewarded);
    Wait(1.5);
    const engine::Image after = Shot("host_video_closed");
    EXPECT_TRUE(Same(At(after, 10, 10), At(before, 10, 10)));
}

TEST_F(HostScreenshotTest, TheVideoOfTheRevivalOfferPlaysOverThePopup) {
    // Reaches the offer by setting the process and the score by hand and asking for the game-over
    // check, so no jammed board has to be played first.
    GameDataManager::SetGameProcess(GameProcess::Gameing);
    Save().curScore = 5000;
    GameDataManager::inst->CheckOver(false, false);
    Wait(2);
    const engine::Image offer = Shot("host_revival_offer");
    ASSERT_TRUE(engine::GameObject::Find("btnRevival"));
    auto error = app::BoardDriver(app_->automation()).Tap("btnRevival");
    ASSERT_FALSE(error) << *error;
    Wait(1);
    const engine::Image video = Shot("host_revival_video");
    EXPECT_TRUE(Same(At(video, 10, 10), engine::Rgba8{8, 10, 30, 255}));
    // The corner must look different while just the offer is up; otherwise finding the video's
    // frame colour there would not prove that the video covers the popup.
    EXPECT_FALSE(Same(At(offer, 10, 10), engine::Rgba8{8, 10, 30, 255}));
}

TEST_F(HostScreenshotTest, AnInterstitialDimsTheGameAndOffersItsCloseButtonAfterASecond) {
    AdManager::Instance()->ShowOptimizedInter("Game", false);
    Wait(0.4);
    const engine::Image early = Shot("host_interstitial");
    EXPECT_LT(Luma(At(early, 20, 640)), Luma(At(before, 20, 640)));  // dimmed beside the card
    // At 0.4 s the button does not exist yet, so the advert cannot be tapped away; at 1.4 s it
    // does.
    EXPECT_FALSE(engine::GameObject::Find("btnCloseAd"));
    Wait(1);
    Shot("host_interstitial_closable");
    EXPECT_TRUE(engine::GameObject::Find("btnCloseAd"));
    auto error = app::BoardDriver(app_->automation()).Tap("btnCloseAd");
    ASSERT_FALSE(error) << *error;
    Frames(1);
    EXPECT_FALSE(Host().advert());
}

TEST_F(HostScreenshotTest, TheBannerIsAStripAtTheBottomOnly) {
    AdManager::Instance()->ShowBanner();
    Frames(2);
    const engine::Image img = Shot("host_banner");
    // The two bright points and the unchanged one place the strip's upper edge between 90 and 130
    // canvas units from the bottom.
    EXPECT_GT(Luma(At(img, 360, 20)), 200);
    EXPECT_GT(Luma(At(img, 300, 90)), 200);
    EXPECT_TRUE(Same(At(img, 360, 130), At(before, 360, 130)));  // what is above it is untouched
    AdManager::Instance()->HideBanner();
    Frames(2);
    EXPECT_TRUE(Same(At(app_->display()->ReadPixels(), 360, 20), At(before, 360, 20)));
}

TEST_F(HostScreenshotTest, AToastShowsItsTextWithoutTakingTouches) {
    TarnFramework::GameTips::PopTips("本局已达使用上限！");
    Wait(0.4);
    const engine::Image img = Shot("host_toast");
    const engine::Rgba8 pill = At(img, 200, 335);  // inside the pill, above the letters
    EXPECT_LT(Luma(pill), 50);
    EXPECT_FALSE(app::HostBlocksInput());
    // The toast is still up, yet the drag must reach the board and count as a move. Cell 0 is
    // free, because the saved blocks are all in row 7.
    Drag(0, 0);
    EXPECT_EQ(Save().step, 1);
}

TEST_F(HostScreenshotTest, TheSplashLoginAndExitViewsDraw) {
    AdManager::Instance()->ShowSplash();
    Wait(0.5);
    const engine::Image splash = Shot("host_splash");
    EXPECT_FALSE(Same(At(splash, 360, 640), At(before, 360, 640)));
    // Nothing answers the splash, so this wait gives it time to end before the login dialog is
    // raised.
    Wait(2);
    PlatformManager::Instance()->Login(LoginType::WECHAT);
    Wait(0.1);
    Shot("host_login");
    EXPECT_TRUE(engine::GameObject::Find("btnLoginAllow"));
    // Each dialog is answered with a refusal before the next view is raised, so that they do not
    // overlap in the frames and no login or exit goes through.
    Host().AnswerLogin(false);
    PlatformManager::Instance()->OnBackPressed();
    Wait(0.1);
    Shot("host_exit");
    EXPECT_TRUE(engine::GameObject::Find("btnExitConfirm"));
    Host().AnswerExit(false);
    PlatformManager::Instance()->ShowPrivacyPolicy();
    Wait(0.1);
    Shot("host_page");
    EXPECT_TRUE(engine::GameObject::Find("btnPageBack"));
}

}  // namespace
