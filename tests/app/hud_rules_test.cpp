// The HUD's rules in the running game: the record banners across a game, the refresh button's checks,
// the end-of-game tip, and the buttons that need the lesson finished.
#include "framework/ui/GameTips.h"
#include "game/board/BlockGroup.h"
#include "game/data/GameConfigManager.h"
#include "tests/app/ScreensFixture.h"

namespace {

class HudRulesTest : public ScreensFixture {
  protected:
    int Count(const std::string& sound) {
        int n = 0;
        for (const auto& s : Sounds()) n += s == sound;
        return n;
    }
    const std::vector<std::string>& Tips() { return TarnFramework::GameTips::Instance()->shown(); }
    bool Tipped(const std::string& text) {
        return std::find(Tips().begin(), Tips().end(), text) != Tips().end();
    }
};

// Rows 0 and 1 lack square 3 and 11: two single blocks clear them one after the other, raising the score
// twice in one game.
TEST_F(HudRulesTest, RecordBannersAcrossAGame) {
    struct Case {
        const char* what;
        int best, weekly;
        const char* savedFlags;
        bool banner, weeklyBanner;
        int fanfares;
        bool badge;
    };
    const Case cases[] = {
        {"the first game ever", 0, 0, "", false, false, 0, true},
        {"a new best", 5, 3, "", true, false, 1, true},
        {"a new weekly best only", 1000, 5, "", false, true, 1, false},
        {"a resumed game whose banner played", 5, 3,
         R"(, "isShowTopScoreAnim": true, "isShowWeeklyTopScoreAnim": true)", false, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshData();
        Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": )" +
                                  std::to_string(c.best) + R"(, "weeklyBest": )" + std::to_string(c.weekly) +
                                  "}");
        Store("GameSaveData", SavedGame(Join(Row(0, {3}), Row(1, {3})), {1, 1, 1}, 0, c.savedFlags));
        Launch();
        Drag(0, 3);
        Wait(0.3);
        Drag(1, 11);
        Wait(3.2);  // the banner has played (2 s) and the badge has flown to the best score
        EXPECT_EQ(Hud().refreshTopAnim != nullptr, c.banner);
        EXPECT_EQ(Hud().refreshWeeklyTopAnim != nullptr, c.weeklyBanner);
        EXPECT_EQ(Count("kRefreshTopScore"), c.fanfares);
        EXPECT_EQ(Save().isShowTopScoreAnim, c.best < 1000);
        EXPECT_TRUE(Save().isShowWeeklyTopScoreAnim);
        EXPECT_EQ(Shown(Hud().refreshTopNew->gameObject()), c.badge);
        if (c.badge) {
            EXPECT_EQ(Hud().refreshTopNew->transform()->parent(), Hud().topScore->transform()->parent());
        }
        EXPECT_EQ(Hud().curScore->text, std::to_string(Save().curScore));
        EXPECT_EQ(Hud().topScore->text, std::to_string(std::max(c.best, Save().curScore)));
    }
}

TEST_F(HudRulesTest, RefreshChecksTheLessonThenTheStockThenTheGamesLimit) {
    struct Case {
        const char* what;
        int tutorialStep, items, usedThisGame;
        const char* tip;
        bool video, refreshed;
    };
    const Case cases[] = {
        {"before the lesson is finished", -1, 2, 0, "请先完成引导！", false, false},
        {"without items, even at the game's limit", 1, 0, 2, nullptr, true, false},
        {"at the game's limit", 1, 1, 2, "本局已达使用上限！", false, false},
        {"with an item to use", 1, 1, 1, nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshData();
        Store("GameConfig", R"({"itemUseMax": 2, "adItemNum": 3})");
        Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "refreshItemCount": )" +
                                  std::to_string(c.items) + "}");
        Store("GameSaveData",
              SavedGame({}, {22, 23, 13}, 0, R"(, "refreshItem": )" + std::to_string(c.usedThisGame)));
        Launch();
        User().tutorialStep = c.tutorialStep;
        const int shape = Slot(0)->Data.id;
        ASSERT_TRUE(Tap("refreshButton"));
        Frames(2);
        EXPECT_EQ(HostCalls(R"(AdManager.showVideo("RefreshBlock"))"), c.video ? 1 : 0);
        if (c.tip) {
            EXPECT_TRUE(Tipped(c.tip));
        }
        EXPECT_EQ(Save().refreshItem, c.usedThisGame + (c.refreshed ? 1 : 0));
        EXPECT_EQ(User().refreshItemCount, c.items - (c.refreshed ? 1 : 0));
        // A refresh deals the small shapes of the refresh set; the long bars are not among them.
        if (c.refreshed) {
            EXPECT_NE(Slot(0)->Data.id, shape);
        }
        if (!c.refreshed) {
            EXPECT_EQ(Slot(0)->Data.id, shape);
        }
        EXPECT_EQ(Hud().rotateItem->text, std::to_string(User().refreshItemCount));
    }
}

// With no item left and the game's limit reached, the button sells items for a video; pressed again it
// answers with the limit.
TEST_F(HudRulesTest, AWatchedVideoBuysItemsThatTheGamesLimitThenRefuses) {
    Store("GameConfig", R"({"itemUseMax": 1, "adItemNum": 2})");
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "refreshItemCount": 0})");
    Store("GameSaveData", SavedGame({}, {1, 1, 1}, 0, R"(, "refreshItem": 1)"));
    Launch();
    EXPECT_TRUE(Shown(Hud().refreshImgAdd));
    ASSERT_TRUE(Tap("refreshButton"));
    Wait(3);  // the video loads, plays (1 s) and closes
    EXPECT_TRUE(Played("kGetItem"));
    EXPECT_EQ(User().refreshItemCount, 2);
    EXPECT_FALSE(Shown(Hud().refreshImgAdd));
    EXPECT_EQ(Hud().rotateItem->text, "2");
    EXPECT_EQ(StoredJson("UserGameData")["refreshItemCount"], 2);  // bought with a video: saved at once
    ASSERT_TRUE(Tap("refreshButton"));
    Frames(2);
    EXPECT_TRUE(Tipped("本局已达使用上限！"));
    EXPECT_EQ(User().refreshItemCount, 2);
}

TEST_F(HudRulesTest, AVideoClosedEarlyBuysNothing) {
    host_["video"] = "skip";
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "refreshItemCount": 0})");
    Store("GameSaveData", SavedGame({}, {1, 1, 1}));
    Launch();
    ASSERT_TRUE(Tap("refreshButton"));
    Wait(3);
    EXPECT_EQ(HostCalls(R"(AdManager.showVideo("RefreshBlock"))"), 1);
    EXPECT_EQ(User().refreshItemCount, 0);
    EXPECT_FALSE(Played("kGetItem"));
}

TEST_F(HudRulesTest, TheEndOfGameTipShowsOnlyForTheEndAndHidesAfterTwoSeconds) {
    Store("UserGameData", kVeteran);
    Launch();
    engine::Transform* tips = Hud().eliminateTrans->transform();
    ASSERT_GT(tips->childCount(), Game::GameUIManager::kOverTipIndex);
    auto anyShown = [&] {
        for (engine::Transform* t : tips->children())
            if (t->gameObject()->activeSelf()) return true;
        return false;
    };
    using T = Game::GameShowTipsType;
    for (T other : {T::None, T::Eliminate2, T::Eliminate3, T::EliminateMany, T::Revival})
        Hud().SetShowTips(other);
    EXPECT_FALSE(anyShown());
    Hud().SetShowTips(T::Over);
    EXPECT_TRUE(tips->GetChild(Game::GameUIManager::kOverTipIndex)->gameObject()->activeSelf());
    Wait(1.5);
    Hud().SetShowTips(T::Over);  // a second end restarts the two seconds
    Wait(1.5);
    EXPECT_TRUE(anyShown());
    Wait(0.6);
    EXPECT_FALSE(anyShown());
}

TEST_F(HudRulesTest, BalanceAndSettingsWaitForTheLesson) {
    Store("UserGameData", kVeteran);
    Launch();
    ASSERT_TRUE(PopupOpen("UIStartRedPopup"));
    Wait(1.1);
    ASSERT_TRUE(Tap("btnClose"));  // the start envelope would take the taps
    Wait(0.5);
    User().tutorialStep = -1;
    ASSERT_TRUE(Tap("btnCash"));
    ASSERT_TRUE(Tap("btnSetting"));
    Frames(1);
    EXPECT_EQ(std::count(Tips().begin(), Tips().end(), "请先完成引导！"), 2);
    // After the lesson the balance button opens the withdrawal screen.
    FreshData();
    Store("UserGameData", kVeteran);
    Launch();
    Wait(1.1);
    ASSERT_TRUE(Tap("btnClose"));
    Wait(0.5);
    ASSERT_TRUE(Tap("btnCash"));
    Frames(1);
    EXPECT_FALSE(Tipped("请先完成引导！"));
    EXPECT_TRUE(PopupOpen("RedPacketBorderUI"));
    EXPECT_EQ(Count("kBtn"), 1);
}

TEST_F(HudRulesTest, ForceFailRunsTheEndOfGameCheck) {
    LaunchAboutToJam(1000);
    Hud().ForceFail();
    EXPECT_EQ(Game::GameDataManager::gameProcess(), Game::GameProcess::Revival);
    FreshData();
    LaunchAboutToJam(10);  // below the revival score
    Hud().ForceFail();
    EXPECT_EQ(Game::GameDataManager::gameProcess(), Game::GameProcess::Over);
}

}  // namespace
