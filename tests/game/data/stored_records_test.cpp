/*
 * Feeds the record readers lists far longer than the game can use and checks that they are cut to
 * fixed limits. One test stores oversized records and launches the game on them, and the other
 * parses a configuration directly, without a launch. Both also count log lines, so that a huge
 * list cannot flood the log.
 */
#include <string>

#include "engine/record/Record.h"
#include "game/data/GameConfig.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace Game;

// Joins copies of an item into JSON list text: "4" taken 3 times gives [4,4,4], and 0 times gives
// [].
std::string Repeat(const std::string& item, int times) {
    std::string list = "[";
    for (int i = 0; i < times; ++i) list += (i ? "," : "") + item;
    return list + "]";
}

class StoredRecordsTest : public GameFixture {};

// A saved game far longer than a board can hold is cut to what it can mean before the board reads it:
// 64 squares, 3 pieces, 3 colours; the rest of the record is kept.
TEST_F(StoredRecordsTest, OverlongSavedGameIsCutBeforeTheBoardReadsIt) {
    // Ids run from 0 to 69 and then repeat. The first 64 entries carry ids 0 to 63, one for each
    // square, so keeping just those fills the board completely.
    std::string squares = "[";
    for (int i = 0; i < 10'000; ++i)
        squares += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i % 70) + R"(,"colorType":1})";
    squares += "]";
    // Step 1 marks the tutorial as finished, so the launch plays the saved board and not the
    // lesson.
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": )" + Repeat("1", 10'000) + "}");
    Store("GameSaveData", R"({"curScore": 77, "squareData": )" + squares + R"(, "blockData": )" +
                              Repeat(R"({"id": 1, "colorType": 2})", 5'000) + R"(, "validColors": )" +
                              Repeat("4", 1'000) + "}");
    LogCapture log;
    Launch();
    EXPECT_EQ(Save().curScore, 77);
    EXPECT_EQ(Filled(), 64);
    EXPECT_EQ(Field().CubeGroups().size(), 3u);
    EXPECT_EQ(Save().validColors.size(), 3u);
    EXPECT_EQ(User().courseFlags.size(), 2u);
    EXPECT_TRUE(log.Contains("squareData: 10000 entries, only the first 64 are used"));
    EXPECT_TRUE(log.Contains("blockData: 5000 entries, only the first 3 are used"));
    EXPECT_TRUE(log.Contains("courseFlags: 10000 entries, only the first 2 are used"));
    EXPECT_LT(log.lines.size(), 20u) << "one line per cut list, not one per entry";
}

TEST(GameConfigRecordTest, OverlongListsOfTheConfigurationAreCut) {
    const std::string text = R"({"gameAdScores": )" + Repeat("500", 10'000) + R"(, "blockTypeDatas": )" +
                             Repeat(R"({"maxScore": 1, "ratio": "1"})", 1'000) +
                             R"(, "redConfig": {"onlineRedAmountConfigs": )" +
                             Repeat(R"({"min": 1, "max": 2, "weight": 1})", 1'000) + "}}";
    GameConfig config;
    LogCapture log;
    ASSERT_TRUE(engine::FromJson(*engine::ParseJson(text), config));
    EXPECT_EQ(config.gameAdScores.size(), GameConfig::kAdScoresMax);
    EXPECT_EQ(config.blockTypeDatas.size(), GameConfig::kTiersMax);
    EXPECT_EQ(config.redConfig.onlineRedAmountConfigs.size(), RedConfig::kAmountRowsMax);
    // Three lists are too long, so exactly three lines are expected, whatever the number of
    // entries dropped.
    EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
