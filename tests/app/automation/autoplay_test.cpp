#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <vector>

#include "app/automation/Autoplay.h"
#include "app/runner/App.h"
#include "engine/Engine.h"
#include "engine/store/SaveStore.h"
#include "game/flow/GameDataManager.h"
#include "platform/TrackManager.h"
#include "tests/support/TempDir.h"

namespace {
// Trays of 3 x 3 squares and 2 x 3 rectangles jam within a few moves, so whole games stay short.
constexpr const char* kShortGames =
    R"({"reliveMax": 0, "blockTypeDatas": [{"maxScore": 2147483647,
        "ratio": "0,0,0,0,0,0,0,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,50"}]})";

// Options of a headless game on `data` with a simulated host set up by `host` (JSON) and no game server: one
// on this machine must not change the games.
app::Options OfflineWithHost(const TempDir& data, const TempDir& settings, const char* host, uint64_t seed) {
    std::ofstream(settings.path / "host.json") << host;
    std::ofstream(settings.path / "QnServerSetting.json") << R"({"servers": []})";
    app::Options o;
    o.headless = true;
    o.dataDir = data.path;
    o.settingsDir = settings.path;
    o.hostFile = settings.path / "host.json";
    o.seed = seed;
    return o;
}

// Options of a headless game on `data`, stored with the lesson passed and the shape mix `config`.
app::Options LessonPassed(const TempDir& data, const char* config) {
    auto store = engine::SaveStore::Open(data.path / "save.db");
    EXPECT_TRUE(store);
    if (store) {
        store->Save("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1]})");
        store->Save("GameConfig", config);
    }
    app::Options o;
    o.headless = true;
    o.dataDir = data.path;
    o.seed = 3;
    return o;
}

TEST(AutoplayTest, PlaysEveryGameAskedForFromTheMenu) {
    TempDir data;
    app::App game(LessonPassed(data, kShortGames));
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    const app::AutoplayResult result = app::Autoplay(game.automation()).Play(2);
    EXPECT_EQ(result.games, 2);

    int starts = 0, overs = 0;
    int64_t steps = 0, scores = 0;
    for (const auto& e : Game::TrackManager::events()) {
        if (e.name == "game_start") ++starts;
        if (e.name != "game_over") continue;
        ++overs;
        EXPECT_EQ(starts, overs) << "a game ended before it started";
        EXPECT_GT(e.json["step"].get<int>(), 0) << engine::DumpJson(e.json);
        steps += e.json["step"].get<int>();
        scores += e.json["score"].get<int>();
    }
    EXPECT_EQ(overs, 2);
    // The report of a game is made while its last drop is put down, before that drop is counted.
    EXPECT_GE(result.moves, steps);
    EXPECT_LE(result.moves, steps + overs);
    EXPECT_DOUBLE_EQ(result.meanScore, static_cast<double>(scores) / 2);
}
// Single squares always fit and keep clearing lines, so such a game never ends: a time limit stops the
// bot with the games it finished.
TEST(AutoplayTest, ATimeLimitStopsAGameThatNeverEnds) {
    TempDir data;
    app::App game(LessonPassed(data, R"({"blockTypeDatas": [{"maxScore": 2147483647, "ratio": "100"}]})"));
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    const double start = engine::Time::unscaledTime();
    const app::AutoplayResult result = app::Autoplay(game.automation()).Play(1, 120.0);
    EXPECT_EQ(result.games, 0);
    EXPECT_GT(result.moves, 50);
    EXPECT_NEAR(engine::Time::unscaledTime() - start, 120.0, 2.0);
    EXPECT_EQ(Game::GameDataManager::gameProcess(), Game::GameProcess::Gameing);
}

// With revivals on offer the bot answers every offer on its screen, by the video or by giving up, as its
// seed draws; every game still ends on the game-over screen and restarts from its button.
TEST(AutoplayTest, AnswersRevivalOffersAndRestartsByTapping) {
    TempDir data, settings;
    {
        auto store = engine::SaveStore::Open(data.path / "save.db");
        ASSERT_TRUE(store);
        store->Save("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1]})");
        store->Save("GameConfig",
                    R"({"reliveMax": 2, "reliveScore": 0, "blockTypeDatas": [{"maxScore": 2147483647,
            "ratio": "0,0,0,0,0,0,0,0,0,0,0,0,50,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,50"}]})");
    }
    app::App game(OfflineWithHost(data, settings, R"({"video": "watch", "videoSeconds": 1})", 11));
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    const app::AutoplayResult result = app::Autoplay(game.automation(), 11).Play(3);
    EXPECT_EQ(result.games, 3);
    // Each game had up to two offers; the seed chose both answers at least once.
    EXPECT_GT(result.revivals, 0);
    EXPECT_GT(result.declined, 0);
    EXPECT_LE(result.revivals, 2 * result.games);
    int revived = 0;
    for (const auto& e : Game::TrackManager::events())
        if (e.name == "game_over") revived += e.json["relive_count"].get<int>();
    EXPECT_EQ(revived, result.revivals);
    EXPECT_NE(result.Summary().find("revivals"), std::string::npos);
    // Replaying the seed compares summary lines: the machine's speed must not be in them.
    app::AutoplayResult faster = result;
    faster.movesPerSecond = result.movesPerSecond * 10 + 1;
    EXPECT_EQ(faster.Summary(), result.Summary());
}
// A new player in the cash edition: the bot is taught the lesson as a player is (only the piece the guide
// points at, into the gap it opens), puts the new-user envelope away by its plain claim and plays on.
TEST(AutoplayTest, ANewPlayerIsTaughtTheLessonAndPlaysOn) {
    // The shipped rules: a game long enough for the envelope to open over it.
    TempDir data, settings;
    app::App game(OfflineWithHost(data, settings, R"({"data": {"kIsRedVersion": true}})", 3));
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    EXPECT_EQ(app::Autoplay(game.automation()).Play(1).games, 1);
    std::vector<int> steps;
    bool envelope = false;
    for (const auto& e : Game::TrackManager::events()) {
        if (e.name == "guide") steps.push_back(e.json["guide_step"].get<int>());
        if (e.name == "getCash") envelope = e.json["red_type"] == "NuserRed";
    }
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_TRUE(envelope);
}
}  // namespace
