/*
 * Checks how requests from the game and messages from the host become helper calls, rewards,
 * splash screens and changes of the loading mask. Set-up puts a noting helper behind the advert
 * manager and opens a save store in a temporary directory. The tests then make requests, post
 * messages or move time, and read the notes and the counters. Tables of cases run against one
 * manager, so a case has to reset or allow for what the case before it left behind.
 */
#include "engine/core/SystemInfo.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/Text.h"
#include "platform/AdManager.h"
#include "platform/GameAdHelper.h"
#include "platform/PlatformManager.h"
#include "platform/TrackManager.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace Game;

namespace {

class AdManagerTest : public PlatformFixture {
  protected:
    void SetUp() override {
        // With no backend set, a video rewards at once and sends no request, so the device must be
        // in place before a test asks for one.
        OnDevice();
        store = engine::SaveStore::Open(dir.path / "save.db");
        ASSERT_TRUE(store);
        engine.SetSaveStore(store.get());
        engine.SetDeviceClockStart(*engine::DateTime::ParseIso("2025-03-01T12:00:00"));
        auto helper = std::make_unique<NotingAdHelper>(notes);
        // Taken before ownership moves to the manager. The pointer is good only until the manager
        // drops or replaces this helper.
        ads = helper.get();
        Ads().Init(std::move(helper));
        AdManager::videoCloseEvent.Add([this] { ++closes; });
        AdManager::videoStartEvent.Add([this] { ++starts; });
        Frames(1);  // the manager starts
    }
    AdManager& Ads() { return *AdManager::Instance(); }
    // Sets the clock without stepping a frame, so no delayed work runs on the way.
    void AtGameTime(double t) { engine.time().time = t; }
    void Away(double seconds) {
        engine.Pause();
        // Steps while paused let the time away pass in tenths of a second: 15 seconds take 150
        // steps.
        for (int i = 0, n = static_cast<int>(seconds * 10); i < n; ++i) engine.Step(0.1f);
        engine.Resume();
    }

    TempDir dir;
    std::unique_ptr<engine::SaveStore> store;
    NotingAdHelper* ads = nullptr;
    int rewards = 0, closes = 0, starts = 0;
};

TEST_F(AdManagerTest, TimeControlledInterstitialsKeepThirtySecondsOfGameTimeApart) {
    struct Case {
        bool timeCtrl;
        double secondsApart;
        int reached;
    };
    // With time control, a second request 20 seconds later is dropped and one 31 seconds later
    // passes. Without it both pass, even at the same moment.
    for (const Case c : {Case{true, 20, 1}, Case{true, 31, 2}, Case{false, 20, 2}, Case{false, 0, 2}}) {
        notes.lines.clear();
        // Forgets the advert of the case before. The first request at time 100 is then more than
        // thirty seconds from 0 and passes.
        Ads()._preAdTime = 0;
        AtGameTime(100);
        Ads().ShowOptimizedInter("UI_Rank", c.timeCtrl);
        AtGameTime(100 + c.secondsApart);
        Ads().ShowOptimizedInter("UI_Rank", c.timeCtrl);
        EXPECT_EQ(notes.Count("ShowOptimizedInter UI_Rank"), c.reached)
            << c.timeCtrl << " " << c.secondsApart;
        // Only time-controlled requests that got through move the mark: to 131 when both pass 31
        // seconds apart, to 100 when the second is dropped. Without time control it stays at 0.
        EXPECT_EQ(Ads()._preAdTime, c.timeCtrl ? 100 + (c.reached == 2 ? c.secondsApart : 0) : 0);
    }
    // Stopped game time does not count: a minute under the mask is no distance at all.
    notes.lines.clear();
    Ads().ShowOptimizedInter("UI_Setting", true);
    // At scale 0 the sixty one-second steps leave game time where it was, so the second request is
    // still too close to the first.
    engine.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) engine.Step(1.0f);
    Ads().ShowOptimizedInter("UI_Setting", true);
    EXPECT_EQ(notes.Count("ShowOptimizedInter UI_Setting"), 1);
}

TEST_F(AdManagerTest, AVideoRewardsOnlyWhenWatchedToTheEndAndOnlyOnce) {
    Ads().ShowVideo("Revival", [this] { ++rewards; });
    EXPECT_EQ(notes.lines, std::vector<std::string>{"ShowVideo Revival"});
    for (const char* m : {"OnAdLoadStart", "OnAdLoadSuccess", "OnAdShow"}) Message("AdManager", m, "Video");
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(rewards, 0);
    Message("AdManager", "OnAdShowEnd", "Video");
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(closes, 1);
    Message("AdManager", "OnAdClose", "Video");
    Message("AdManager", "OnAdShowEnd", "Video");  // a repeated report of the same video
    EXPECT_EQ(rewards, 1);
    // The first end, the close and the repeated end each raise the close event, so listeners must
    // cope with more than one per video.
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(notes.Count("hook OnAdShowEnd Video"), 2);  // the helper still hears every message

    // Closed early or failed to load: no reward, and a failure lowers the loading mask.
    for (const char* outcome : {"OnAdClose", "OnAdLoadFailed"}) {
        Ads().ShowVideo("RefreshBlock", [this] { ++rewards; });
        // Raised by hand so that the outcomes can be told apart: a failed load lowers the mask, a
        // plain close leaves it up.
        AdMask::Instance()->Show();
        Message("AdManager", outcome, "Video");
        EXPECT_EQ(rewards, 1) << outcome;
        EXPECT_EQ(AdMask::isMasking(), std::string(outcome) == "OnAdClose") << outcome;
        AdMask::Instance()->Hide();
    }
}

TEST_F(AdManagerTest, InTheEditorAVideoRewardsAtOnceAndWithoutAHelperEveryRequestIsIgnored) {
    engine.host().SetBackend(nullptr);
    Ads().ShowVideo("StartRed", [this] { ++rewards; });
    EXPECT_EQ(rewards, 1);
    // The hook is called directly, as if the end message had come from the host.
    EXPECT_EQ(notes.lines, std::vector<std::string>{"hook OnAdShowEnd Video"});  // no request went out

    Ads()._adHelper.reset();
    // With no helper to ask, both readiness questions answer true.
    EXPECT_TRUE(Ads().IsVideoReady());
    EXPECT_TRUE(Ads().IsBannerReady());
    Ads().ShowBanner();
    Ads().ShowInterstitial("UI_GameOver");
    Ads().ShowNative("Home");
    Message("AdManager", "OnAdShow", "Native");  // the host's messages are still handled
    EXPECT_TRUE(AdMask::isMasking());
    Message("AdManager", "OnAdClose", "Native");
    EXPECT_FALSE(AdMask::isMasking());
}

TEST_F(AdManagerTest, TheBannerIsAskedForOnceUntilHiddenAndDelayedRequestsWaitForGameTime) {
    ads->videoReady = true;
    EXPECT_TRUE(Ads().IsVideoReady());
    EXPECT_FALSE(Ads().IsBannerReady());
    Ads().ShowBanner();
    Ads().ShowBanner();
    Ads().HideBanner();
    Ads().ShowBanner(true);
    // The first request goes out, the second is swallowed, and hiding the banner lets the third
    // through. That makes two.
    EXPECT_EQ(notes.Count("ShowBanner 0"), 2);
    EXPECT_EQ(notes.Count("HideBanner"), 1);

    Ads().ShowInterstitial(1.0f, "UI_GameOver");
    Ads().ShowNative(1.0f, "Home");
    engine.time().timeScale = 0;
    Frames(120);
    EXPECT_EQ(notes.Count("ShowInterstitial UI_GameOver"), 0);
    engine.time().timeScale = 1;
    // One frame more than a second's worth, so rounding in the summed steps cannot leave the
    // one-second delay just short.
    Frames(61);
    EXPECT_EQ(notes.Count("ShowInterstitial UI_GameOver"), 1);
    EXPECT_EQ(notes.Count("ShowNative Home"), 1);
}

TEST_F(AdManagerTest, AResumeShowsTheSplashAfterTenSecondsAwayUnlessAFullScreenAdvertCameBetween) {
    struct Case {
        const char* between;  // what happened before leaving
        double away;
        bool splash;
    };
    // The limit itself counts: 5 seconds away is too short, exactly 10 is enough. The rows share
    // one manager, so the last one also proves that the skipping before it has worn off.
    const Case cases[] = {
        {"", 5, false},
        {"", 15, true},
        {"", 10, true},
        {"video", 60, false},
        {"interstitial", 60, false},
        {"click", 60, false},
        {"store page", 60, false},
        {"", 60, true},  // a skipped resume is only one
    };
    for (const Case& c : cases) {
        notes.lines.clear();
        const std::string what = c.between;
        if (what == "video") {
            Ads().ShowVideo("Revival", [] {});
            Message("AdManager", "OnAdShowEnd", "Video");
        } else if (what == "interstitial") {
            Message("AdManager", "OnAdShow", "Interstitial");
        } else if (what == "click") {
            Message("AdManager", "OnAdClick", "Banner");
        } else if (what == "store page") {
            PlatformManager::Instance()->GoGameComment();
        }
        // Drops the notes of the lead-up, so that only what the absence causes is counted.
        notes.lines.clear();
        Away(c.away);
        EXPECT_EQ(notes.Count("ShowHotSplash"), c.splash ? 1 : 0) << c.between << " " << c.away;
        // Each resume makes the splash valid again, even one that withheld it. Otherwise one video
        // would silence the splash for good.
        EXPECT_TRUE(Ads().isHotSplashValid);
    }
    EXPECT_TRUE(store->GetPref(AdManager::kPauseTime).has_value());
}

TEST_F(AdManagerTest, AnUnreadablePauseTimeSkipsTheSplashOnce) {
    engine.Pause();
    // Has to come after Pause, which writes the real time, and before Resume, which reads it.
    ASSERT_TRUE(store->SetPref(AdManager::kPauseTime, "yesterday-ish"));
    LogCapture log;
    engine.Resume();
    EXPECT_EQ(notes.Count("ShowHotSplash"), 0);
    EXPECT_TRUE(log.Contains("is not a date-time"));
    // A new pause stores a readable time again, so this absence of 20 seconds is judged as usual.
    Away(20);
    EXPECT_EQ(notes.Count("ShowHotSplash"), 1);
}

TEST_F(AdManagerTest, AdvertMessagesMoveTheMaskAsTheirTypeSaysAndUnknownTypesOnlyReachTheHelper) {
    Message("AdManager", "OnAdShow", "Native");
    EXPECT_TRUE(AdMask::isMasking());
    EXPECT_EQ(engine::Time::timeScale(), 1);  // an invisible mask does not stop the game
    Message("AdManager", "OnAdClick", "Interstitial");
    // There is one mask for all advert types: a click on an interstitial lowers what a native
    // advert raised.
    EXPECT_FALSE(AdMask::isMasking());
    // Set by hand because the messages above may have cleared it. The check below then shows that
    // an unknown type leaves it alone.
    Ads().isHotSplashValid = true;
    Message("AdManager", "OnAdShow", "Rewarded_Fullscreen");
    Message("AdManager", "OnAdClose", "Rewarded_Fullscreen");
    EXPECT_TRUE(Ads().isHotSplashValid);
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(notes.Count("hook OnAdShow Rewarded_Fullscreen"), 1);
    EXPECT_EQ(notes.Count("hook OnAdClose Rewarded_Fullscreen"), 1);
}

TEST_F(AdManagerTest, TheMaskStopsTimeAndGivesBackTheScaleItFound) {
    engine::SystemInfo::SetLanguage(engine::SystemLanguage::ChineseSimplified);
    // A scale other than 1 tells giving back the old value from simply resetting it to normal.
    engine.time().timeScale = 0.5f;
    AdMask& mask = *AdMask::Instance();
    mask.Show();
    mask.Show();  // twice must not make the stopped scale the one to give back
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(AdMask::isMasking());
    ASSERT_TRUE(mask.maskCanvas());
    EXPECT_EQ(mask.maskCanvas()->sortingOrder, AdMask::kSortingOrder);
    auto* tip = mask.maskCanvas()->gameObject()->GetComponentInChildren<engine::Text>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->text, "广告加载中...");
    mask.Hide();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_FALSE(AdMask::isMasking());
    // Hiding deactivates the canvas but keeps it, so it can still be read here.
    EXPECT_FALSE(mask.maskCanvas()->gameObject()->activeSelf());

    mask.ShowEmpty();
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(AdMask::isMasking());
    // The mask is already up from ShowEmpty with time running, and Show must still stop time. Hide
    // then gives back 0.5.
    Message("AdMask", "Show", "");  // the host may raise it by name
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Message("AdMask", "Hide", "");
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
}

TEST_F(AdManagerTest, OutsideChineseTheMaskSpeaksEnglish) {
    engine::SystemInfo::SetLanguage(engine::SystemLanguage::English);
    AdMask::Instance()->ShowEmpty();
    EXPECT_EQ(AdMask::Instance()->maskCanvas()->gameObject()->GetComponentInChildren<engine::Text>()->text,
              "Ad is loading...");
}

TEST_F(AdManagerTest, TheGamesHelperCountsAdvertsShownForAnalytics) {
    TrackManager::Instance()->Init(std::make_unique<NotingTrackHelper>(notes));
    // Replaces the noting advert helper, so the ads pointer must not be used from here on. The
    // lines below come from the track helper.
    Ads().Init(std::make_unique<GameAdHelper>());
    notes.lines.clear();
    for (const char* type : {"Native", "Interstitial", "VideoInterstitial", "Splash", "Video", "Banner"})
        Message("AdManager", "OnAdShow", type);
    Message("AdManager", "OnAdShowEnd", "Video");
    Message("AdManager", "OnAdShowEnd", "Interstitial");
    // Eight messages give five counts. Native and both interstitial kinds share one counter and
    // the splash has its own. The video counts once although it is both shown and ended, and the
    // banner does not count.
    EXPECT_EQ(notes.lines, (std::vector<std::string>{
                               R"(userAdd {"interstitial_times":1})", R"(userAdd {"interstitial_times":1})",
                               R"(userAdd {"interstitial_times":1})", R"(userAdd {"splash_times":1})",
                               R"(userAdd {"reward_video_times":1})"}));
}

}  // namespace
