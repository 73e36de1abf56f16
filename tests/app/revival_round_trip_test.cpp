// A whole game against the local game server, played by a headless script through the real input path: a
// jam is offered a revival, the video revives it, play goes on until the game ends, the game-over screen's
// numbers are the saved records' and the server's leaderboard's, and its button starts the next game.
#include <fstream>

#include "app/automation/Autoplay.h"
#include "game/data/GameConfigManager.h"
#include "game/screens/PassBorderUI.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "tests/app/ScreensFixture.h"
#include "tests/support/DevserverProcess.h"

namespace {
using engine::Json;
using Game::GameDataManager;
using Game::GameProcess;

class RevivalRoundTripTest : public ScreensFixture {
  protected:
    void Run(const Json& steps) {
        auto error = app_->automation().RunScript(steps);
        ASSERT_FALSE(error) << *error;
    }
};

TEST_F(RevivalRoundTripTest, ReviveByVideoPlayOnEndAndRestartAgainstTheServer) {
    const auto binary = FindDevserver();
    if (binary.empty()) GTEST_SKIP() << "no devserver built";
    TempDir server;
    // One revival from 100 points; trays of 3 x 3 squares and 2 x 3 rectangles, so a game ends soon.
    std::ofstream(server.path / "config.json") << R"({"gameConfig": {"version": "round-trip", "reliveMax": 1,
        "reliveScore": 100, "adItemNum": 1, "itemUseMax": 3, "gameAdSwitch": false, "blockTypeDatas":
        [{"maxScore": 2147483647,
          "ratio": "0,0,0,0,0,0,0,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,50"}]}})";
    Devserver devserver(binary, server.path / "devserver.db",
                        {"--config", (server.path / "config.json").string()});
    ASSERT_FALSE(devserver.address().empty()) << "the devserver did not report its port";
    const std::string url = "http://" + devserver.address() + "/";
    Setting("QnServerSetting",
            R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + url + R"("}]})");
    Setting("TimeSetting", R"({"url": ")" + url + R"("})");
    LaunchAboutToJam(400);
    Run(Json::parse(R"([{"awaitNetwork": 10}])"));
    auto* account = Quillnet::QnDataManager::Instance();
    ASSERT_GT(account->data.playerId, 0);
    ASSERT_EQ(Game::GameConfigManager::Instance()->data.reliveMax, 1);

    // The jam, the offer, the video.
    Run(Json::parse(
        R"([{"drag": {"slot": 0, "to": 0}}, {"wait": 1.7}, {"tap": "btnRevival"}, {"wait": 3}])"));
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    ASSERT_EQ(Save().reliveCount, 1);

    // Play on as a player would until nothing fits; no revival is left.
    for (int move = 0; move < 200 && GameDataManager::gameProcess() == GameProcess::Gameing; ++move) {
        const app::Autoplay::Move m = app::Autoplay::Choose(Field());
        if (m.slot < 0) break;
        Run(Json::array({Json{{"drag", {{"slot", m.slot}, {"to", m.square}}}}, Json{{"frames", 2}}}));
    }
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    Run(Json::parse(R"([{"wait": 3}, {"awaitNetwork": 10}])"));
    ASSERT_TRUE(PopupOpen("PassBorderUI"));

    // The screen's numbers are the records', and the records are stored.
    Game::PassBorderUI* pass = Popup<Game::PassBorderUI>();
    const int score = Save().curScore;
    EXPECT_GT(score, 400);
    EXPECT_EQ(pass->txtScore->text, std::to_string(score));
    EXPECT_EQ(pass->txtTopScore->text, std::to_string(User().bestScore));
    EXPECT_EQ(pass->txtWeekTopScore->text, std::to_string(User().weeklyBest));
    EXPECT_EQ(User().bestScore, score);  // the server's account started at 0
    EXPECT_EQ(StoredJson("UserGameData")["bestScore"], score);
    EXPECT_EQ(StoredJson("UserGameData")["weeklyBest"], score);

    // The server ranks the score on both leaderboards.
    for (const char* board : {"bestScore", "weeklyBestScore"}) {
        SCOPED_TRACE(board);
        Quillnet::QnHttpRequest::RequestRankData(board, false);
        Run(Json::parse(R"([{"awaitNetwork": 10}])"));
        bool listed = false;
        for (const auto& entry : account->rankDatas[board])
            listed |= entry.playerId == account->data.playerId && entry.value == score;
        EXPECT_TRUE(listed);
    }

    // The interstitial closes, then the screen's button starts the next game.
    Run(Json::parse(R"([{"wait": 3.5}, {"tap": "btnRestart"}, {"wait": 0.5}])"));
    EXPECT_FALSE(PopupOpen("PassBorderUI"));
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Save().reliveCount, 0);
    EXPECT_EQ(Hud().topScore->text, std::to_string(score));
}

}  // namespace
