/*
 * Launches the game with a shape catalogue or a configuration supplied as JSON text and checks
 * which settings end up in use. Text that cannot make a playable game must be replaced by the
 * shipped data, with a log line naming the file and the reason, and text that can must be taken as
 * given. A refusal case passes its text to Setting, launches through the shared fixture helper,
 * and calls FreshData before the next case. Catalogue and configuration are told from the shipped
 * ones by their sizes alone.
 */
#include <string>

#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using Game::BlockGroupDataService;
using Game::GameConfigDefault;

// The shipped catalogue has 37 shapes and the shipped configuration five score tiers.
constexpr std::size_t kShippedShapes = 37;
constexpr std::size_t kShippedTiers = 5;

// Builds a one-cell catalogue entry, so cases differ only in the ids and classes they pass. The
// tests rely on classes 2 and 3 not counting as A or B.
std::string Shape(int id, int hardType = 0) {
    return R"({"id": )" + std::to_string(id) + R"(, "row": 1, "column": 1, "blockGroupHardType": )" +
           std::to_string(hardType) + R"(, "data": [1]})";
}

// Settings given for the run that cannot make a game: the shipped files are used instead, the log says
// why, and the player gets a full tray.
class SettingsFallbackTest : public GameFixture {
  protected:
    void ExpectPlayableWithShippedData(const std::string& file, const std::string& why) {
        // The capture has to exist before Launch, because the refusal is logged while the game
        // starts.
        LogCapture log;
        Launch();
        EXPECT_EQ(BlockGroupDataService::Instance()->groups.size(), kShippedShapes);
        EXPECT_EQ(GameConfigDefault::Instance()->data.blockTypeDatas.size(), kShippedTiers);
        EXPECT_EQ(Field().CubeGroups().size(), 3u) << "the tray must be dealt";
        const std::string refused = file + ".json refused";
        // Without this flag the loop would pass when no line matches, since its checks run only on
        // matching lines.
        bool said = false;
        for (const std::string& line : log.lines)
            if (line.find(refused) != std::string::npos) {
                said = true;
                EXPECT_NE(line.find(why), std::string::npos) << line;
                EXPECT_NE(line.find("using the shipped"), std::string::npos) << line;
            }
        EXPECT_TRUE(said) << "no log line says " << refused;
    }
};

TEST_F(SettingsFallbackTest, CatalogueThatCannotMakeAGameIsRefused) {
    struct Case {
        std::string text;
        const char* why;
    };
    // The last case has a shape of 2 rows by 2 columns with one data value instead of four. It
    // does not count as usable, which leaves 1 shape and refuses the whole catalogue.
    const Case cases[] = {
        {"{\"groups\": [", "parse error"},
        {R"({"groups": [{"id": "1", "row": 1, "column": 1, "data": [1]}]})",
         "groups[0].id: expected integer"},
        {R"({"groups": []})", "0 usable shapes"},
        {R"({"groups": [)" + Shape(1) + "]}", "1 usable shape;"},
        {R"({"groups": [)" + Shape(1) + "," + Shape(1) + "," + Shape(2) + "]}",
         "shape id 1 is used more than once"},
        {R"({"groups": [)" + Shape(100) + "," + Shape(101) + "]}", "no shape has id 1"},
        {R"({"groups": [)" + Shape(1, 2) + "," + Shape(2, 3) + "]}", "no shape of class A or B"},
        {R"({"groups": [{"id": 1, "row": 2, "column": 2, "data": [1]}, )" + Shape(2) + "]}",
         "1 usable shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Setting("BlockGroupDataService", c.text);
        ExpectPlayableWithShippedData("BlockGroupDataService", c.why);
        FreshData();
    }
}

TEST_F(SettingsFallbackTest, ConfigurationWhoseTiersDealNothingIsRefused) {
    struct Case {
        std::string text;
        const char* why;
    };
    // Every chance on the catalogue's last shape, which the draw never deals.
    std::string lastShapeOnly;
    // Writes 36 zeros (k from 1 to 36), so the 100 added next is entry 37, the last shipped shape.
    for (std::size_t k = 1; k < kShippedShapes; ++k) lastShapeOnly += "0,";
    lastShapeOnly += "100";
    // One dead tier is enough for a refusal: the tier up to 300 has chances, but "0,0,,x,0" holds
    // no number above 0. A missing tier list and an empty one give the same reason.
    const Case cases[] = {
        {R"({"data": {"reliveMax": "2"}})", "data.reliveMax: expected integer"},
        {R"({"data": {"reliveMax": 5}})", "no score tiers"},
        {R"({"data": {"blockTypeDatas": []}})", "no score tiers"},
        {R"({"data": {"blockTypeDatas": [{"maxScore": 300, "ratio": "50,50"},)"
         R"( {"maxScore": 2147483647, "ratio": "0,0,,x,0"}]}})",
         "the tier up to score 2147483647 has no chance above 0"},
        {R"({"data": {"blockTypeDatas": [{"maxScore": 2147483647, "ratio": ")" + lastShapeOnly + R"("}]}})",
         "the tier up to score 2147483647 has no chance above 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Setting("GameConfigDefault", c.text);
        ExpectPlayableWithShippedData("GameConfigDefault", c.why);
        FreshData();
    }
}

TEST_F(SettingsFallbackTest, UsableGivenSettingsAreUsed) {
    // Three shapes and one tier differ from the shipped 37 and 5, so the sizes below show which
    // settings were used.
    Setting("BlockGroupDataService", R"({"groups": [)" + Shape(1) + "," + Shape(2) + "," + Shape(3) + "]}");
    Setting("GameConfigDefault",
            R"({"data": {"blockTypeDatas": [{"maxScore": 2147483647, "ratio": "50,50"}]}})");
    LogCapture log;
    Launch();
    EXPECT_EQ(BlockGroupDataService::Instance()->groups.size(), 3u);
    EXPECT_EQ(GameConfigDefault::Instance()->data.blockTypeDatas.size(), 1u);
    EXPECT_FALSE(log.Contains("refused"));
    EXPECT_EQ(Field().CubeGroups().size(), 3u);
}

}  // namespace
