#include "tests/game/support/GameFixture.h"

#include "platform/PlatformManager.h"
#include "platform/TrackManager.h"
#include "server/QnHttpRequest.h"

using namespace Game;

namespace {
class FlowTest : public GameFixture {
  protected:
    // A game that jams after one more single block, at `score` + 1 points.
    void LaunchAboutToJam(int score, int reliveScore, int reliveMax, const std::string& user = kVeteran) {
        Store("GameConfig", R"({"reliveScore": )" + std::to_string(reliveScore) + R"(, "reliveMax": )" +
                                std::to_string(reliveMax) +
                                R"(, "blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})");
        Store("UserGameData", user);
        Store("GameSaveData", SavedGame(ScatteredHoles(), {1, 13}, score));
        Launch();
    }
    int Uploads(const std::string& key) {
        int n = 0;
        for (auto& u : Quillnet::QnHttpRequest::uploads()) n += u.key == key;
        return n;
    }
    bool Tracked(const std::string& name) {
        for (auto& e : TrackManager::events())
            if (e.name == name) return true;
        return false;
    }
};
}  // namespace

TEST_F(FlowTest, RevivalIsOfferedFromTheThresholdScoreOnly) {
    struct Case {
        int score;
        GameProcess expected;
    };
    for (const Case c : {Case{98, GameProcess::Over}, Case{99, GameProcess::Revival}}) {
        LaunchAboutToJam(c.score, 100, 1);
        Drag(0, 0);
        EXPECT_EQ(Save().curScore, c.score + 1);
        EXPECT_EQ(GameDataManager::gameProcess(), c.expected) << c.score;
        if (c.expected == GameProcess::Revival) {
            EXPECT_TRUE(Played("kGameOver"));
            Wait(1.6);  // the offer opens after its delay
        }
        FreshData();
    }
}

TEST_F(FlowTest, RevivalOnceThenTheNextJamEndsTheGame) {
    LaunchAboutToJam(150, 100, 1);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Revival);
    // What the revival screen does when the video was watched.
    Save().reliveCount += 1;
    Field().RefreshBlock(true);
    GameDataManager::SetGameProcess(GameProcess::Gameing);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    // The next jam: no revival left.
    GameDataManager::inst->CheckOver(false, false);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
}

TEST_F(FlowTest, NoRevivalWhenTheLimitIsZero) {
    LaunchAboutToJam(5000, 0, 0);
    Drag(0, 0);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
}

TEST_F(FlowTest, QuittingDuringTheRevivalOfferStartsAFreshGame) {
    LaunchAboutToJam(150, 100, 1);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Revival);
    Relaunch();
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
}

TEST_F(FlowTest, NewBestScoresAreUploadedOnceAtGameOver) {
    LaunchAboutToJam(40, 1000, 0,
                     R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 30, "weeklyBest": 20})");
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    EXPECT_EQ(User().bestScore, 41);
    EXPECT_EQ(User().weeklyBest, 41);
    EXPECT_EQ(Uploads("bestScore"), 1);
    EXPECT_EQ(Uploads("weeklyBestScore"), 1);
    EXPECT_EQ(Uploads("maxlevel"), 1);
    EXPECT_TRUE(Tracked("game_over"));
    // The best score was saved when it rose, without waiting for a pause.
    EXPECT_NE(StoreNow().Load("UserGameData")->find("\"bestScore\":41"), std::string::npos);
    Wait(1.6);  // the end screen opens after its delay
}

TEST_F(FlowTest, AGameBelowTheBestsUploadsNoRecord) {
    LaunchAboutToJam(40, 1000, 0,
                     R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 900, "weeklyBest": 900})");
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    EXPECT_EQ(Uploads("bestScore"), 0);
    EXPECT_EQ(Uploads("weeklyBestScore"), 0);
}

TEST_F(FlowTest, RestartDuringARecordGameUploadsItFirstThenStartsClean) {
    LaunchAboutToJam(40, 1000, 0,
                     R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 30, "weeklyBest": 50})");
    const int gamesBefore = User().gameCount;
    GameManager::inst->Restart();
    EXPECT_EQ(Uploads("bestScore"), 1);
    EXPECT_EQ(Uploads("weeklyBestScore"), 0);
    EXPECT_EQ(User().bestScore, 40);
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    EXPECT_EQ(User().gameCount, gamesBefore + 1);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
}

TEST_F(FlowTest, FirstGameOnTheDeviceIsReportedAsFirst) {
    LaunchAboutToJam(0, 1000, 0);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    ASSERT_EQ(User().gameCount, 1);
    bool found = false;
    for (auto& e : TrackManager::events())
        if (e.name == "game_over") {
            found = true;
            EXPECT_EQ(e.json["is_first"], true);
            EXPECT_EQ(e.json["score"], 1);
        }
    EXPECT_TRUE(found);
}

TEST_F(FlowTest, StartUpHidesTheLoadingViewAfterATenthOfASecond) {
    Store("UserGameData", kVeteran);
    Launch();
    // Launch already ran a few frames at 1/60 s.
    Wait(0.1);
    EXPECT_EQ(HostCalls("PlatformManager.hideLoadingView()"), 1);
}

TEST_F(FlowTest, TheGameOverEventReportsTheDurationOfThatGameOnly) {
    Store("UserGameData", kVeteran);
    Launch();
    Wait(20);
    GameManager::inst->Restart();
    Wait(3);
    GameDataManager::inst->CheckOver(false, true);  // the player gives up
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    int reported = 0;
    for (auto& e : TrackManager::events())
        if (e.name == "game_over") {
            ++reported;
            const int duration = e.json["duration"].get<int>();
            EXPECT_GE(duration, 2);
            EXPECT_LE(duration, 3);
        }
    EXPECT_EQ(reported, 1);
}

TEST_F(FlowTest, GameCountAtItsLimitStaysThere) {
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "gameCount": 2147483647})");
    Launch();
    EXPECT_EQ(User().gameCount, INT32_MAX);
    GameManager::inst->Restart();
    EXPECT_EQ(User().gameCount, INT32_MAX);
}
