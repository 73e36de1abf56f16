/*
 * Drives whole games from stored JSON to their end and checks what the end leaves behind. A test
 * writes config, player data and often a saved board, launches the game on them, then moves it on
 * with drags, waits, restarts or direct CheckOver calls. Results are read from the live game
 * state, the store, and the recorded uploads and tracking events. Those two records are static
 * lists that grow over the test, so an expected count covers every game played since they were
 * last emptied.
 */
#include "tests/game/support/GameFixture.h"

#include "game/rank/RankManager.h"
#include "platform/PlatformManager.h"
#include "platform/TrackManager.h"
#include "server/QnHttpRequest.h"

using namespace Game;

namespace {
// Adds a near-jammed start position and readers for the recorded uploads and events to the shared
// fixture.
class FlowTest : public GameFixture {
  protected:
    // A game that jams after one more single block, at `score` + 1 points.
    void LaunchAboutToJam(int score, int reliveScore, int reliveMax, const std::string& user = kVeteran) {
        // One block type entry with a ratio of 100 covers scores up to the largest int, so the
        // score a test picks never changes which entry applies.
        Store("GameConfig", R"({"reliveScore": )" + std::to_string(reliveScore) + R"(, "reliveMax": )" +
                                std::to_string(reliveMax) +
                                R"(, "blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})");
        Store("UserGameData", user);
        // The board and tray have to be stored before Launch, which starts the game from them.
        // Drag(0, 0) then sets the first piece on square 0 for one point, and the piece left over
        // has no place to go.
        Store("GameSaveData", SavedGame(ScatteredHoles(), {1, 13}, score));
        Launch();
    }
    int Uploads(const std::string& key) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so repeated uploads of one key are
        // all counted.
        for (auto& u : Quillnet::QnHttpRequest::uploads()) n += u.key == key;
        return n;
    }
    bool Tracked(const std::string& name) {
        for (auto& e : TrackManager::events())
            if (e.name == name) return true;
        return false;
    }
    // Copies the payloads in the order they were recorded, so index 0 belongs to the game that
    // ended first.
    std::vector<engine::Json> GameOverEvents() {
        std::vector<engine::Json> events;
        for (auto& e : TrackManager::events())
            if (e.name == "game_over") events.push_back(e.json);
        return events;
    }
};
}  // namespace

TEST_F(FlowTest, RevivalIsOfferedFromTheThresholdScoreOnly) {
    struct Case {
        int score;
        GameProcess expected;
    };
    // The threshold is 100 and the drop adds one point: 98 ends at 99, just short of an offer,
    // while 99 ends at exactly 100 and gets one.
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
    // The count raised above now equals the limit of 1. The refresh replaces the jammed tray,
    // which is why three pieces are expected below.
    Field().RefreshBlock(true);
    GameDataManager::SetGameProcess(GameProcess::Gameing);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
    // The next jam: no revival left.
    GameDataManager::inst->CheckOver(false, false);
    // The score of 151 is still above the threshold of 100, so it is the used-up limit that rules
    // out a second offer.
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
}

TEST_F(FlowTest, NoRevivalWhenTheLimitIsZero) {
    // A score far above a threshold of 0 leaves the limit of 0 as the only reason to refuse the
    // offer.
    LaunchAboutToJam(5000, 0, 0);
    Drag(0, 0);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
}

TEST_F(FlowTest, QuittingDuringTheRevivalOfferStartsAFreshGame) {
    LaunchAboutToJam(150, 100, 1);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Revival);
    // The relaunch comes while the offer is still unanswered. The jammed board and its 151 points
    // must not come back, or the player would resume a game without a move.
    Relaunch();
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
}

TEST_F(FlowTest, NewBestScoresAreUploadedOnceAtGameOver) {
    // The drop takes 40 to 41, above both stored bests (30 and 20). The limit of 0 makes the jam
    // end the game at once, with no revival in between.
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
    // A new weekly best must show on the leaderboard without waiting for its cache to expire.
    EXPECT_TRUE(RankManager::UpdateLeaderboardNow);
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
    EXPECT_FALSE(RankManager::UpdateLeaderboardNow);
    // The game's totals are stored when it ends, new best or not: a kill on the end screen keeps them.
    engine::Json stored = StoredJson("UserGameData");
    // Only the point scored since the launch is added: 1, not the 41 shown as the game's score.
    EXPECT_EQ(stored["totalScore"], 1);
    EXPECT_EQ(stored["gameCount"], 1);
}

TEST_F(FlowTest, AnotherEndOfGameCheckAfterTheEndReportsNothingMore) {
    LaunchAboutToJam(40, 1000, 0);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    GameDataManager::inst->CheckOver(false, false);  // e.g. the HUD's forced end
    // Passing true ends a running game even if pieces still fit, so this is the call more likely
    // to report a second time.
    GameDataManager::inst->CheckOver(false, true);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    EXPECT_EQ(Uploads("maxlevel"), 1);
    EXPECT_EQ(GameOverEvents().size(), 1u);
}

// The event counts the clearing drops and the highest combo level of that game only.
TEST_F(FlowTest, TheGameOverEventReportsTheCombosOfThatGameOnly) {
    Store("UserGameData", kVeteran);
    // Rows 0 and 1 each lack only column 0, so single blocks on squares 0 and 8 clear one row
    // apiece. The third goes to square 63, where it completes nothing.
    Store("GameSaveData", SavedGame(Join(Row(0, {0}), Row(1, {0})), {1, 1, 1}));
    Launch();
    Drag(0, 0);   // level 0
    Drag(1, 8);   // level 1
    Drag(2, 63);  // no clear: the combo holds
    Frames(2);
    GameDataManager::inst->CheckOver(false, true);
    GameManager::inst->Restart();
    GameDataManager::inst->CheckOver(false, true);
    const std::vector<engine::Json> events = GameOverEvents();
    ASSERT_EQ(events.size(), 2u);
    // Two clearing drops give a count of 2, while levels start at 0, so the highest is 1.
    EXPECT_EQ(events[0]["combo_count"], 2);
    EXPECT_EQ(events[0]["combo_max"], 1);
    // The second game ends without a drop, so anything above 0 would be carried over from the
    // first.
    EXPECT_EQ(events[1]["combo_count"], 0);
    EXPECT_EQ(events[1]["combo_max"], 0);
}

TEST_F(FlowTest, RestartDuringARecordGameUploadsItFirstThenStartsClean) {
    LaunchAboutToJam(40, 1000, 0,
                     R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 30, "weeklyBest": 50})");
    const int gamesBefore = User().gameCount;
    // No piece is dropped first, so the score stays at 40: above the best of 30 but below the
    // weekly best of 50. Only one of the two records is therefore uploaded.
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

TEST_F(FlowTest, OnlyTheFirstGameOnTheDeviceIsReportedAsFirst) {
    LaunchAboutToJam(0, 1000, 0);
    Drag(0, 0);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    // The flag is checked against this count: 1 after the first game, 2 after the second.
    ASSERT_EQ(User().gameCount, 1);
    GameManager::inst->Restart();
    GameDataManager::inst->CheckOver(false, true);
    ASSERT_EQ(User().gameCount, 2);
    const std::vector<engine::Json> events = GameOverEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["is_first"], true);
    EXPECT_EQ(events[0]["score"], 1);
    EXPECT_EQ(events[1]["is_first"], false);
}

TEST_F(FlowTest, StartUpHidesTheLoadingViewAfterATenthOfASecond) {
    Store("UserGameData", kVeteran);
    Launch();
    // Launch already ran a few frames at 1/60 s.
    Wait(0.1);
    // Exactly one call is expected, so hiding the view again on later frames would fail too.
    EXPECT_EQ(HostCalls("PlatformManager.hideLoadingView()"), 1);
}

TEST_F(FlowTest, TheGameOverEventReportsTheDurationOfThatGameOnly) {
    Store("UserGameData", kVeteran);
    Launch();
    // The first game is made much longer than the second, so time leaking across the restart would
    // report about 23 seconds instead of 3.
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
            // The duration is a whole number of seconds, so 2 is accepted for a wait that falls
            // just short of 3.
            EXPECT_GE(duration, 2);
            EXPECT_LE(duration, 3);
        }
    // Without this count the test would pass with no event at all, as the checks sit inside the
    // loop. It also shows that the restart itself reported no game over.
    EXPECT_EQ(reported, 1);
}

TEST_F(FlowTest, GameCountAtItsLimitStaysThere) {
    // The stored count is the largest 32-bit int, where one more increment would overflow.
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "gameCount": 2147483647})");
    Launch();
    EXPECT_EQ(User().gameCount, INT32_MAX);
    GameManager::inst->Restart();
    EXPECT_EQ(User().gameCount, INT32_MAX);
}
