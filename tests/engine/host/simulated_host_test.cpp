/*
 * Plays the part of the game against SimulatedHost, the backend that acts out a phone's ads,
 * login, toasts and platform data. A test sets the behaviour with Change, makes the calls the game
 * would make through HostBridge, and runs frames; answers come back as host messages to three
 * Recorder objects, which write them into one shared log. Because messages are delivered during a
 * step, a Run has to come between a call and the Take that reads its effect. State the host keeps,
 * such as the open dialog or advert, is read directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostReceiver.h"
#include "engine/host/SimulatedHost.h"

using namespace engine;

namespace {

// Stands in for the game's receivers: notes every message as "Object.Method(arg)".
class Recorder : public Component, public HostReceiver {
  public:
    std::vector<std::string>* log = nullptr;
    bool ReceiveHostMessage(std::string_view method, const std::string& arg) override {
        log->push_back(gameObject()->name() + "." + std::string(method) + "(" + arg + ")");
        return true;
    }
};

class SimulatedHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"PlatformManager", "AdManager", "AdMask"})
            GameObject::Create(name)->AddComponent<Recorder>()->log = &heard;
        Install({});
    }
    void Install(SimulatedHostSettings settings) {
        // The raw pointer is taken before the move, because the bridge owns the backend
        // afterwards. host therefore stands for the latest one installed, and a new Install also
        // starts from fresh settings and state.
        auto backend = std::make_unique<SimulatedHost>(std::move(settings));
        host = backend.get();
        engine.host().SetBackend(std::move(backend));
    }
    // Whole frames at 60 per second; adding 0.5 rounds to the nearest count, so Run(0.05) is 3
    // steps and Run(0.1) is 6 even if the product falls just below a whole number.
    void Run(double seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) engine.Step(1.0f / 60);
    }
    HostResult Call(const char* cls, const char* method, std::initializer_list<HostArg> args = {},
                    HostReturn r = HostReturn::Void) {
        return engine.host().CallStatic(std::string("com.tarn.plugin.mgr.") + cls, method, args, r);
    }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    Engine engine;
    SimulatedHost* host = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SimulatedHostTest, ARewardedVideoSendsTheDevicesMessagesInOrderForEachOutcome) {
    struct Case {
        const char* video;
        std::vector<std::string> messages;
    };
    const std::vector<std::string> start = {"AdMask.Show()", "AdManager.OnAdLoadStart(Video)"};
    const std::vector<std::string> shown = {"AdManager.OnAdLoadSuccess(Video)", "AdManager.OnAdShow(Video)"};
    const std::vector<std::string> closed = {"AdManager.OnAdClose(Video)", "AdMask.Hide()"};
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // Only a video watched to its end sends OnAdShowEnd. Skipping still shows and closes it, while
    // a failed load sends neither OnAdClose nor AdMask.Hide.
    const Case cases[] = {
        {"watch", join({start, shown, {"AdManager.OnAdShowEnd(Video)"}, closed})},
        {"skip", join({start, shown, closed})},
        {"fail", join({start, {"AdManager.OnAdLoadFailed(Video)"}})},
    };
    for (const Case& c : cases) {
        Install({});
        // Change returns something only when it refuses the settings, so a false result means they
        // were taken.
        ASSERT_FALSE(host->Change({{"video", c.video}, {"videoSeconds", 4}}));
        Call("AdManager", "showVideo", {std::string("Revival")});
        Run(7);
        EXPECT_EQ(Take(), c.messages) << c.video;
        EXPECT_FALSE(host->video()) << c.video;
    }
    // The loop installed a new host for each case, so this list belongs to the last one, the
    // failed load.
    EXPECT_EQ(host->toastsShown().back(), "暂无可播放的广告，请稍后再试");
}

TEST_F(SimulatedHostTest, TheVideoCountsDownInRealTimeAndClosingItEarlyPaysNothing) {
    ASSERT_FALSE(host->Change({{"videoSeconds", 3}}));
    engine.time().timeScale = 0;  // the mask stops the game; the video runs on
    Call("AdManager", "showVideo", {std::string("RefreshBlock")});
    host->CloseVideo();  // still loading: nothing to close yet
    // One second past loading leaves 3 - 1 = 2 seconds of the video, with a tolerance of 0.05, or
    // three frames. At a time scale of 0, scaled time would not have moved at all.
    Run(SimulatedHost::kVideoLoadSeconds + 1);
    ASSERT_TRUE(host->video());
    EXPECT_EQ(host->video()->phase, SimulatedHost::Video::Phase::Playing);
    EXPECT_NEAR(host->video()->secondsLeft(), 2, 0.05);
    EXPECT_TRUE(host->BlocksInput());
    host->CloseVideo();
    Run(0.1);
    const auto got = Take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "AdManager.OnAdShowEnd(Video)"), 0);
    EXPECT_EQ(got.back(), "AdMask.Hide()");
    EXPECT_FALSE(host->BlocksInput());
}

TEST_F(SimulatedHostTest, CallsOutsideTheHostClassesSignaturesRaiseWhatAPhoneWould) {
    struct Case {
        const char* cls;
        const char* method;
        std::vector<HostArg> args;
        HostReturn returns;
        const char* exception;  // start of the text, or null when the call goes through
    };
    // A method is found by its name, argument types and return type together, as in JNI. That is
    // why login with a string and getData asked for a Bool raise the same error as an unknown
    // name.
    const Case cases[] = {
        {"PlatformManager", "login", {int32_t{1}}, HostReturn::Void, nullptr},
        {"PlatformManager", "login", {std::string("1")}, HostReturn::Void, "java.lang.NoSuchMethodError"},
        {"PlatformManager", "setData", {std::string("kRealName"), int32_t{1}}, HostReturn::Void, nullptr},
        {"PlatformManager",
         "setData",
         {std::string("kAdConfig"), std::string("{}")},
         HostReturn::Void,
         nullptr},
        {"PlatformManager",
         "setData",
         {std::string("k"), true},
         HostReturn::Void,
         "java.lang.NoSuchMethodError"},
        {"PlatformManager", "getData", {}, HostReturn::Bool, "java.lang.NoSuchMethodError"},
        {"AdManager", "showBanner", {int32_t{0}}, HostReturn::Void, nullptr},
        {"AdManager", "showVideoAd", {std::string("x")}, HostReturn::Void, "java.lang.NoSuchMethodError"},
        {"Missing",
         "login",
         {int32_t{1}},
         HostReturn::Void,
         "java.lang.NoClassDefFoundError: com/tarn/plugin/mgr/Missing"},
    };
    for (const Case& c : cases) {
        const HostResult r = engine.host().CallStatic(std::string("com.tarn.plugin.mgr.") + c.cls, c.method,
                                                      HostArgs(c.args), c.returns);
        if (c.exception) {
            ASSERT_TRUE(r.threw()) << c.method;
            EXPECT_EQ(r.exception->rfind(c.exception, 0), 0u) << *r.exception;
        } else {
            EXPECT_FALSE(r.threw()) << c.method << ": " << r.exception.value_or("");
        }
    }
    EXPECT_EQ(host->calls().front(), "PlatformManager.login(1)");
    // The two calls after showBanner raised errors, and neither is in the list: a refused call
    // leaves no entry.
    EXPECT_EQ(host->calls().back(), "AdManager.showBanner(0)");
    EXPECT_TRUE(host->bannerVisible());
}

TEST_F(SimulatedHostTest, PlatformDataIsWhatTheSetUpSaysAndChangesAreAnnounced) {
    Install({});
    ASSERT_FALSE(host->Change({{"data", {{"kChannel", "OPPO"}}}}));
    Run(0.05);
    EXPECT_EQ(Take(), std::vector<std::string>{R"(PlatformManager.OnUpdateData({"kChannel":"OPPO"}))"});
    Call("PlatformManager", "setData", {std::string("kRealName"), int32_t{1}});
    Call("PlatformManager", "setData", {std::string("kAdConfig"), std::string(R"({"a":1})")});
    // The string keeps its quotes escaped as text and is not parsed into an object, while the
    // integer stays a number. New keys follow kChannel in the order they were set.
    EXPECT_EQ(Call("PlatformManager", "getData", {}, HostReturn::String).AsString(),
              R"({"kChannel":"OPPO","kRealName":1,"kAdConfig":"{\"a\":1}"})");
    ASSERT_FALSE(host->Change({{"video", "fail"}}));  // no new data, no announcement
    Run(0.05);
    // This also covers the two setData calls above: data the game sets itself is not announced
    // back to it.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(Call("AdManager", "isVideoReady", {}, HostReturn::Bool).AsBool());

    // The last entry pairs a valid login with a bad video value. The login must not be applied
    // either, so Change takes a set of settings whole or not at all.
    const Json bad[] = {Json::array({1}),          Json{{"video", "maybe"}},
                        Json{{"videoSeconds", 0}}, Json{{"videoSeconds", "15"}},
                        Json{{"data", "x"}},       Json{{"login", ""}},
                        Json{{"vidoe", "skip"}},   Json{{"login", "ok"}, {"video", 3}}};
    for (const Json& b : bad) {
        EXPECT_TRUE(host->Change(b)) << b;
        EXPECT_EQ(host->settings().login, "test-openid-0001") << b;
        EXPECT_EQ(host->settings().video, SimulatedHostSettings::Video::Fail) << b;
    }
}

TEST_F(SimulatedHostTest, LoginAsksThePlayerAndTheBackKeyClosesOrOffersToLeave) {
    ASSERT_FALSE(host->Change({{"login", "o-42"}}));
    Call("PlatformManager", "login", {int32_t{1}});
    ASSERT_TRUE(host->dialog());
    EXPECT_EQ(host->dialog()->kind, SimulatedHost::Dialog::Kind::Login);
    host->AnswerLogin(true);
    Run(0.05);
    EXPECT_EQ(Take(), std::vector<std::string>{R"(PlatformManager.OnLogin({"type":1,"id":"o-42"}))"});

    Call("PlatformManager", "login", {int32_t{2}});
    host->AnswerLogin(false);
    Run(0.05);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(host->toast()->text, "已取消登录");

    Call("PlatformManager", "showPrivacyPolicy");
    Call("PlatformManager", "onBackPressed");  // closes the page
    EXPECT_FALSE(host->dialog());
    // With no page left to close, the back key opens the exit question. Answering no closes it
    // without a quit request, so the next press can ask again.
    Call("PlatformManager", "onBackPressed");
    ASSERT_TRUE(host->dialog());
    EXPECT_EQ(host->dialog()->kind, SimulatedHost::Dialog::Kind::Exit);
    host->AnswerExit(false);
    EXPECT_FALSE(engine.quitRequested());
    Call("PlatformManager", "onBackPressed");
    host->AnswerExit(true);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(SimulatedHostTest, InterstitialsShowForTheirTimeOneAtATime) {
    Call("AdManager", "showOptimizedInter", {std::string("Game")});
    Call("AdManager", "showInterstitial", {std::string("UI_Rank")});  // one is up already
    host->CloseAdvert();                                              // not closable yet
    Run(0.5);
    ASSERT_TRUE(host->advert());
    EXPECT_EQ(host->advert()->placement, "Game");
    Run(2.6);
    // The interstitial closes by itself within 0.5 + 2.6 = 3.1 seconds. The refused second one was
    // not queued either, as the log holds a single show and close.
    EXPECT_FALSE(host->advert());
    EXPECT_EQ(Take(), (std::vector<std::string>{"AdManager.OnAdShow(Interstitial)",
                                                "AdManager.OnAdClose(Interstitial)"}));

    Call("AdManager", "showNative", {std::string("Home")});
    EXPECT_FALSE(host->BlocksInput());  // a native card leaves the blocking to the game's mask
    Run(1.2);
    host->CloseAdvert();
    Run(0.05);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"AdManager.OnAdShow(Native)", "AdManager.OnAdClose(Native)"}));
}

TEST_F(SimulatedHostTest, ToastsShowOneAfterAnotherAndTheLoadingViewWaitsForTheGame) {
    EXPECT_TRUE(host->loadingViewVisible());
    Call("PlatformManager", "hideLoadingView");
    EXPECT_FALSE(host->loadingViewVisible());
    Call("PlatformManager", "showToast", {std::string("请先完成引导！")});
    Call("PlatformManager", "showToast", {std::string("本局已达使用上限！")});
    // The extra 0.1 seconds puts each later check just past a change of toast rather than on it.
    Run(0.1);
    EXPECT_EQ(host->toast()->text, "请先完成引导！");
    Run(SimulatedHost::kToastSeconds);
    EXPECT_EQ(host->toast()->text, "本局已达使用上限！");
    Run(SimulatedHost::kToastSeconds);
    EXPECT_FALSE(host->toast());
    EXPECT_EQ(host->toastsShown().size(), 2u);
}

}  // namespace
