// The game and the simulated host together: the real start-up, scenes and input path, with the host's
// adverts, dialogs and toasts.
#include "app/host/HostSetup.h"
#include "engine/scene/Input.h"
#include "framework/popups/PopupManager.h"
#include "framework/ui/GameTips.h"
#include "platform/AdManager.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformManager.h"
#include "tests/game/support/GameFixture.h"

using namespace Game;

namespace {

// Tests use Launch() when the fixture's usual host will do, and Start() when the host options
// matter. The void helpers contain ASSERT macros, which return only from the helper itself: after
// a failure in one of them the calling test still runs on.
class HostFlowTest : public GameFixture {
  protected:
    // Starts the game scene with these options on top of the fixture's.
    bool Start(std::function<void(app::Options&)> configure, std::string& error) {
        Setting("QnServerSetting", R"({"servers": []})");  // no game server, as in Launch()
        Setting("TimeSetting", R"({"url": ""})");
        app::Options o;
        o.headless = true;
        o.dataDir = data_->path;
        o.settingsDir = settings_.path;
        o.seed = 7;
        o.scene = 1;
        // Runs after the defaults are set, so a test can override any of them, the scene and the
        // seed included.
        configure(o);
        // The new App is constructed before the assignment destroys an earlier one. A test that
        // already has a game running resets app_ first, so that two apps do not exist at once.
        app_ = std::make_unique<app::App>(o);
        if (!app_->Start(error)) return false;
        Frames(3);
        return true;
    }
    void StartWithHostFile(const std::string& json) {
        const auto file = settings_.path / "host.json";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Start is given its path.
        std::ofstream(file) << json;
        std::string error;
        ASSERT_TRUE(Start([&](app::Options& o) { o.hostFile = file; }, error)) << error;
    }
    // A game that jams after one more single block, with a revival on offer.
    void LaunchAtTheRevivalOffer() {
        // The saved 500 points lie far above the reliveScore of 10. The drag puts the single block
        // into the hole at cell 0, and the piece left over fits none of the scattered holes, so
        // the game jams at once.
        Store("GameConfig", R"({"reliveScore": 10, "reliveMax": 1,
                                "blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})");
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame(ScatteredHoles(), {1, 13}, 500));
        Launch();
        Drag(0, 0);
        // The process changes with the drag itself, but the popup opens later, hence the wait
        // before looking for it.
        ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Revival);
        Wait(2);
        ASSERT_TRUE(Showing("RevivalBorderUI"));
    }
    bool Showing(const std::string& popup) {
        for (auto& p : TarnFramework::PopupManager::Instance()->ActivePopupNames())
            if (p == popup) return true;
        return false;
    }
    void Tap(const std::string& name) {
        auto error = app::BoardDriver(app_->automation()).Tap(name);
        ASSERT_FALSE(error) << *error;
    }
    // Returns nothing when the step was accepted and the error text when it was refused, so
    // EXPECT_FALSE on the result means success. The json must be well formed, because the parse
    // result is dereferenced directly.
    std::optional<std::string> Step(const std::string& json) {
        return app_->automation().RunStep(*engine::ParseJson(json));
    }
};

TEST_F(HostFlowTest, ARevivalVideoRevivesOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* video;
        bool revived;
    };
    // Each case plays a whole game of its own, from the jam to the outcome, and differs only in
    // how the host's video ends.
    for (const Case c : {Case{"watch", true}, Case{"skip", false}, Case{"fail", false}}) {
        LaunchAtTheRevivalOffer();
        ASSERT_FALSE(Host().Change({{"video", c.video}, {"videoSeconds", 3}}));
        Tap("btnRevival");
        EXPECT_EQ(HostCalls(R"(AdManager.showVideo("Revival"))"), 1);
        // One second after the tap the three-second video is still running. The further five
        // seconds below outlast the rest of it and its closing, so the checks after them see the
        // settled outcome.
        Wait(1);
        if (c.revived) {
            // While the video plays the game stands still and the board takes no moves.
            EXPECT_EQ(engine::Time::timeScale(), 0) << c.video;
            EXPECT_TRUE(AdMask::isMasking()) << c.video;
            EXPECT_TRUE(app::HostBlocksInput()) << c.video;
        }
        Wait(5);
        EXPECT_EQ(engine::Time::timeScale(), 1) << c.video;
        EXPECT_FALSE(AdMask::isMasking()) << c.video;
        EXPECT_EQ(Save().reliveCount, c.revived ? 1 : 0) << c.video;
        // Without the reward the offer stays open and the process stays at Revival, so the player
        // can still give up through btnClose.
        EXPECT_EQ(Showing("RevivalBorderUI"), !c.revived) << c.video;
        EXPECT_EQ(GameDataManager::gameProcess(), c.revived ? GameProcess::Gameing : GameProcess::Revival);
        if (c.revived) {
            // The jam left one piece in the tray; the revival brings it back to three.
            EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
            Drag(0, 0);  // play goes on
            EXPECT_GT(Save().step, 0);
        } else {
            Tap("btnClose");  // giving up ends the game
            Wait(1);
            EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over) << c.video;
        }
        // Clears the stored game, so that the next case does not start from this one's finished
        // save.
        FreshData();
    }
}

TEST_F(HostFlowTest, TheGamesTipsAreTheHostsToasts) {
    Store("UserGameData", kVeteran);
    Launch();
    TarnFramework::GameTips::PopTips("请先完成引导！");
    TarnFramework::GameTips::PopTips("本局已达使用上限！");
    Frames(2);
    // Toasts are shown one at a time in the order they were asked for: the first is up after two
    // frames, and 2.1 s later the second has taken its place.
    ASSERT_TRUE(Host().toast());
    EXPECT_EQ(Host().toast()->text, "请先完成引导！");
    Wait(2.1);
    EXPECT_EQ(Host().toast()->text, "本局已达使用上限！");
    const engine::Json dump = app_->dump().Build(app_->engine());
    // Both lists keep the first tip although its toast has already been replaced, so a dump tells
    // what was shown during the run and not just what is visible now.
    EXPECT_EQ(dump["tips"], (engine::Json{"请先完成引导！", "本局已达使用上限！"}));
    EXPECT_EQ(dump["host"]["toasts"], (engine::Json{"请先完成引导！", "本局已达使用上限！"}));
    EXPECT_EQ(dump["analytics"][0], R"(["game_start"])");
    EXPECT_EQ(dump["host"]["analytics"][0], R"(track:["game_start"])");
}

TEST_F(HostFlowTest, TheBackKeyGoesToTheHostWhichOffersToLeave) {
    Store("UserGameData", kVeteran);
    Launch();
    // The key is only queued here; the frames that follow deliver it to the game, which passes it
    // on to the host.
    app_->engine().input().QueueBackKey();
    Frames(2);
    ASSERT_TRUE(Host().dialog());
    Tap("btnExitCancel");
    EXPECT_FALSE(Host().dialog());
    EXPECT_FALSE(app_->engine().quitRequested());
    // A cancelled dialog must not use up the back key: pressing it again has to bring the question
    // back.
    app_->engine().input().QueueBackKey();
    Frames(2);
    Tap("btnExitConfirm");
    EXPECT_TRUE(app_->engine().quitRequested());
}

TEST_F(HostFlowTest, AWechatLoginIsConfirmedOnTheHostsDialog) {
    Store("UserGameData", kVeteran);
    Launch();
    std::vector<std::string> heard;
    PlatformEvent::loginEvent.Add([&](LoginType t, const std::string& id) {
        heard.push_back(std::to_string(static_cast<int>(t)) + " " + id);
    });
    PlatformManager::Instance()->Login(LoginType::WECHAT);
    Frames(1);
    Tap("btnLoginAllow");
    Frames(1);
    // Comparing the whole vector also proves that the event fired just once. The leading 1 is the
    // numeric value of LoginType::WECHAT.
    EXPECT_EQ(heard, std::vector<std::string>{"1 test-openid-0001"});
}

TEST_F(HostFlowTest, ScriptStepsChangeTheHostAndSendItsMessages) {
    Store("UserGameData", kVeteran);
    Launch();
    EXPECT_TRUE(PlatformDataHelper::IsRedVersion());
    EXPECT_FALSE(
        Step(R"({"host": {"data": {"kIsRedVersion": false, "kChannel": "OPPO"}, "video": "skip"}})"));
    EXPECT_FALSE(PlatformDataHelper::IsRedVersion());
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "OPPO");
    EXPECT_EQ(Host().settings().video, engine::SimulatedHostSettings::Video::Skip);

    int rewards = 0;
    // The host skips videos by now, and a skipped video pays nothing, so the single reward counted
    // below comes from the OnAdShowEnd message sent by hand.
    AdManager::Instance()->ShowVideo("RefreshBlock", [&] { ++rewards; });
    EXPECT_FALSE(
        Step(R"({"hostMessage": {"object": "AdManager", "method": "OnAdShowEnd", "arg": "Video"}})"));
    EXPECT_EQ(rewards, 1);
    std::vector<std::string> logins;
    PlatformEvent::loginEvent.Add([&](LoginType, const std::string& id) { logins.push_back(id); });
    // Here arg is a JSON object, while the advert message above passes a plain text. A bare number
    // is refused, as one of the bad steps below shows.
    EXPECT_FALSE(Step(R"({"hostMessage": {"object": "PlatformManager", "method": "OnLogin",
                                          "arg": {"type": 1, "id": "o-7"}}})"));
    EXPECT_EQ(logins, std::vector<std::string>{"o-7"});

    struct Bad {
        const char* step;
        const char* says;
    };
    // Each step breaks a different rule: the type of the whole value, an unsupported choice, an
    // unknown member, missing parts, or the type of arg. Just a fragment of the message is
    // compared, so the rest of its wording is free to change.
    for (const Bad b : {Bad{R"({"host": 3})", "must be a JSON object"},
                        Bad{R"({"host": {"video": "maybe"}})", "\"watch\", \"skip\" or \"fail\""},
                        Bad{R"({"host": {"videoSecs": 3}})", "unknown host member"},
                        Bad{R"({"hostMessage": "OnAdShowEnd"})", "hostMessage needs"},
                        Bad{R"({"hostMessage": {"object": "AdManager"}})", "hostMessage needs"},
                        Bad{R"({"hostMessage": {"object": "AdManager", "method": "OnAdShow", "arg": 3}})",
                            "must be a text"}}) {
        auto error = Step(b.step);
        ASSERT_TRUE(error) << b.step;
        EXPECT_NE(error->find(b.says), std::string::npos) << *error;
    }
}

TEST_F(HostFlowTest, TheHostFileSetsUpTheRunAndAnUnusableOneStopsIt) {
    Store("UserGameData", kVeteran);
    StartWithHostFile(R"({"data": {"kChannel": "XIAOMI", "kPid": "88"}, "video": "fail", "login": "o-1",
                          "videoSeconds": 3})");
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "XIAOMI");
    EXPECT_EQ(PlatformDataHelper::GetPid(), "88");
    // With video set to fail, the host reports no video as ready even before one is requested.
    EXPECT_FALSE(AdManager::Instance()->IsVideoReady());
    EXPECT_EQ(Host().settings().login, "o-1");

    struct Bad {
        const char* file;
        const char* says;
    };
    // The second text is cut off in the middle of the JSON, and its message has to name the --host
    // option. The others parse but hold a wrong type, an unknown member or a negative duration.
    for (const Bad b : {Bad{"[1, 2]", "must be a JSON object"}, Bad{"{\"data\": [", "--host"},
                        Bad{R"({"data": {"kChannel": "OPPO"}, "extra": 1})", "unknown host member \"extra\""},
                        Bad{R"({"videoSeconds": -1})", "videoSeconds"}}) {
        // Ends the previous run before Start builds another app on the same data and settings
        // directories.
        app_.reset();
        const auto file = settings_.path / "bad-host.json";
        std::ofstream(file, std::ios::trunc) << b.file;
        std::string error;
        EXPECT_FALSE(Start([&](app::Options& o) { o.hostFile = file; }, error)) << b.file;
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

TEST_F(HostFlowTest, WithoutAHostTheGameBehavesAsInTheEditor) {
    Store("UserGameData", kVeteran);
    std::string error;
    ASSERT_TRUE(Start([](app::Options& o) { o.noHost = true; }, error)) << error;
    EXPECT_FALSE(app::CurrentSimulatedHost());
    EXPECT_TRUE(PlatformManager::IsEditor());
    int rewards = 0;
    AdManager::Instance()->ShowVideo("Revival", [&] { ++rewards; });
    // No frame runs between the call and this check: without a host the reward is paid inside
    // ShowVideo itself.
    EXPECT_EQ(rewards, 1);
    // An error is expected here, since there is no host whose settings the step could change.
    EXPECT_TRUE(Step(R"({"host": {"video": "skip"}})"));
    EXPECT_EQ(app_->dump().Build(app_->engine())["host"]["backend"], "none");
}

TEST_F(HostFlowTest, AnInterstitialHoldsTheBoardUntilItHasClosed) {
    Store("UserGameData", kVeteran);
    Store("GameSaveData", SavedGame({}, {1, 1, 1}));
    Launch();
    AdManager::Instance()->ShowOptimizedInter("Game", false);
    Frames(2);
    ASSERT_TRUE(app::HostBlocksInput());
    Drag(0, 0);
    EXPECT_EQ(Save().step, 0);  // the press went to the advert
    // Nothing taps the advert's close button, so it has to go by itself within this time. The same
    // drag then counts as the first move, which shows that the blocked one left the piece and the
    // cell as they were.
    Wait(3.5);
    EXPECT_FALSE(app::HostBlocksInput());
    Drag(0, 0);
    EXPECT_EQ(Save().step, 1);
}

}  // namespace
