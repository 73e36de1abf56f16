/*
 * Tests the game configuration from its first copy through remote updates and storage to the two
 * questions it answers: the next advert threshold and the shapes to deal. A small catalogue and
 * default record built in code stand in for the settings files, so the expected values can be read
 * here. The fixture tests run without a save store; the last configuration tests open one in a
 * temporary directory to follow the record across engines. A shape is drawn by comparing a roll
 * with the running sum of a tier's percentages, and most of the draw tests check the edges of that
 * rule.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/store/SaveStore.h"
#include "framework/assets/ResManager.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameSettings.h"
#include "platform/TrackManager.h"
#include "server/QnHttpResponseEvent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace Game;
using Quillnet::QnHttpResponseEvent;

namespace {

// A shipped default with values in every field, and a catalogue of `shapes` single blocks.
void RegisterContent(int shapes) {
    // shapes is captured by value because the callback can run after RegisterContent has returned.
    TarnFramework::ResManager::SetContent([shapes](TarnFramework::ResManager& r) {
        auto catalogue = std::make_shared<BlockGroupDataService>();
        catalogue->name = "BlockGroupDataService";
        for (int id = 1; id <= shapes; ++id)
            catalogue->groups.push_back({id, id, 1, 1, BlockGroupHardType::A, {1}});
        r.AddSettings(catalogue);

        auto defaults = std::make_shared<GameConfigDefault>();
        defaults->name = "GameConfigDefault";
        GameConfig& d = defaults->data;
        d.version = "1.0.0";
        d.withdrawRule = "rules";
        d.reliveMax = 2;
        d.reliveScore = 200;
        d.adItemNum = 1;
        d.itemUseMax = 3;
        d.gameAdSwitch = true;
        d.gameAdScores = {200, 500, 1000};
        d.redConfig.startRedSwitch = true;
        d.redConfig.startRedAmountConfigs = {{1, 5, 10}};
        // The first tier serves scores up to 100 and the second up to 500. The second has an
        // unreadable and a blank entry on purpose, for the tests of logging and of damaged
        // records.
        d.blockTypeDatas = {{100, "0,0,100"}, {500, "x,,100"}};
        r.AddSettings(defaults);
    });
}

class GameConfigTest : public ::testing::Test {
  protected:
    // The content has to be registered before the manager is first asked for, as it starts with a
    // copy of the shipped default.
    void SetUp() override {
        RegisterContent(14);
        engine_ = std::make_unique<Engine>();
        config = GameConfigManager::Instance();
        TrackManager::Instance()->Init();
    }
    void TearDown() override {
        engine_.reset();
        TarnFramework::ResManager::SetContent({});
    }
    void Seed(uint64_t seed) { engine_->random().Seed(seed); }

    std::unique_ptr<Engine> engine_;
    GameConfigManager* config = nullptr;
};

}  // namespace

// SameAs looks for one shared list, not for equal contents. Because the manager's record and the
// default share their lists, a change to the record must never reach the default, which the remote
// configuration test checks.
TEST_F(GameConfigTest, FirstStartCopiesTheShippedDefaultSharingItsLists) {
    const GameConfig& shipped = GameConfigDefault::Instance()->data;
    EXPECT_EQ(config->data.version, "1.0.0");
    EXPECT_EQ(config->data.reliveMax, 2);
    EXPECT_TRUE(config->data.blockTypeDatas.SameAs(shipped.blockTypeDatas));
    EXPECT_TRUE(config->data.gameAdScores.SameAs(shipped.gameAdScores));
    EXPECT_TRUE(config->data.redConfig.startRedAmountConfigs.SameAs(shipped.redConfig.startRedAmountConfigs));
}

// The comparison is strict: after an advert at 200 the next is due at 500, not at 200 again. Past
// the last threshold, or with no thresholds, the answer is the largest int32 value, kNoScore.
TEST_F(GameConfigTest, NextAdScoreIsTheFirstThresholdAboveTheLastShown) {
    const struct {
        int shown, next;
    } cases[] = {{0, 200}, {199, 200}, {200, 500}, {499, 500}, {999, 1000}, {1000, 2147483647}, {-5, 200}};
    for (const auto& c : cases) EXPECT_EQ(config->GetNextShowAdScore(c.shown), c.next) << c.shown;
    config->data.gameAdScores = {};
    EXPECT_EQ(config->GetNextShowAdScore(0), GameConfigManager::kNoScore);
}

// An update is not merged: every member missing from the message falls back to its constructor
// value, even where the shipped default had one. The unknown member is ignored rather than causing
// a rejection.
TEST_F(GameConfigTest, RemoteConfigReplacesTheRecordWhole) {
    TarnFramework::DataBase* changed = nullptr;
    int key = 0;
    TarnFramework::DataBase::DataChangedEvent.Add([&](TarnFramework::DataBase* d) { changed = d; }, &key);
    QnHttpResponseEvent::onGetGameConfig.Invoke(Json{{"version", "2.0.1"}, {"unknown", 1}});
    // The listener refers to local variables, so it must be removed under the same key before they
    // go out of scope.
    TarnFramework::DataBase::DataChangedEvent.Remove(&key);

    const GameConfig& d = config->data;
    EXPECT_EQ(d.version, "2.0.1");
    EXPECT_EQ(d.withdrawRule, std::nullopt);
    EXPECT_EQ(d.reliveMax, 0);
    EXPECT_EQ(d.reliveScore, 0);
    EXPECT_EQ(d.adItemNum, 0);
    EXPECT_EQ(d.itemUseMax, 0);
    EXPECT_FALSE(d.gameAdSwitch);
    EXPECT_TRUE(d.gameAdScores.empty());
    EXPECT_TRUE(d.blockTypeDatas.empty());
    EXPECT_FALSE(d.redConfig.startRedSwitch);
    EXPECT_TRUE(d.redConfig.startRedAmountConfigs.empty());
    EXPECT_EQ(changed, &config->data);
    EXPECT_EQ(config->GetNextShowAdScore(0), GameConfigManager::kNoScore);
    // The shipped default is untouched.
    EXPECT_EQ(GameConfigDefault::Instance()->data.gameAdScores.size(), 3u);

    ASSERT_EQ(TrackManager::events().size(), 1u);
    EXPECT_EQ(TrackManager::events()[0].kind, TrackManager::Kind::UserSet);
    EXPECT_EQ(TrackManager::events()[0].json, (Json{{"config_version", "2.0.1"}}));

    // Even an empty object is a valid update, and it resets the version as well.
    QnHttpResponseEvent::onGetGameConfig.Invoke(Json::object());
    EXPECT_EQ(config->data.version, "0.0.0");
}

TEST_F(GameConfigTest, RemoteConfigFillsNestedRecordsAndLists) {
    const auto remote = ParseJson(R"({
        "reliveMax": 3, "gameAdSwitch": true, "gameAdScores": [100, 400], "withdrawRule": "规则",
        "redConfig": {"onlineRedMax": 8, "onlineRedAmountConfigs": [{"min": 2, "max": 9, "weight": 1}]},
        "blockTypeDatas": [{"maxScore": 50, "ratio": "100"}]
    })");
    ASSERT_TRUE(remote);
    config->OnReceiveRemoteConfig(*remote);
    const GameConfig& d = config->data;
    EXPECT_EQ(d.version, "0.0.0");
    EXPECT_EQ(d.reliveMax, 3);
    EXPECT_EQ(d.withdrawRule, "规则");
    EXPECT_EQ(d.gameAdScores, (List<int32_t>{100, 400}));
    EXPECT_EQ(d.redConfig.onlineRedMax, 8);
    EXPECT_EQ(d.redConfig.onlineRedAmountConfigs, (List<RedAmountConfig>{{2, 9, 1}}));
    EXPECT_EQ(d.blockTypeDatas, (List<BlockTypeData>{{50, "100"}}));
}

// An update is taken whole or not at all. The first message has a usable version "9", but its bad
// reliveMax means that the version must not change either.
TEST_F(GameConfigTest, MalformedRemoteConfigIsLoggedAndTheCurrentRecordStays) {
    const Json bad[] = {
        Json{{"version", "9"}, {"reliveMax", "three"}},
        Json{{"gameAdScores", {1, 2.5}}},
        Json{{"redConfig", {{"onlineRedAmountConfigs", {{{"min", "1"}}}}}}},
        Json{{"blockTypeDatas", {{{"maxScore", 10}, {"ratio", 100}}}}},
        Json{{"reliveMax", 4294967296LL}},
        Json::array({1, 2}),
        Json("gameConfig"),
    };
    for (const Json& remote : bad) {
        LogCapture log;
        config->OnReceiveRemoteConfig(remote);
        EXPECT_EQ(config->data.version, "1.0.0") << remote;
        EXPECT_EQ(config->data.reliveMax, 2) << remote;
        EXPECT_EQ(config->data.gameAdScores.size(), 3u) << remote;
        EXPECT_TRUE(log.Contains("remote configuration rejected")) << remote;
    }
    // The version is reported only for accepted updates, so seven rejected ones must leave no
    // event.
    EXPECT_TRUE(TrackManager::events().empty());
}

// The sum has to reach the roll, not exceed it, so with "30,70" rolls 0 to 30 give shape 1 and 31
// gives shape 2. A roll of 0 is reached at once by the first entry, whatever its value. If the sum
// never gets there, as with 10 + 10 and a roll of 50, the result is -1.
TEST_F(GameConfigTest, OneDrawReturnsTheFirstShapeWhoseRunningSumReachesTheRoll) {
    const struct {
        std::vector<std::string> ratio;
        int r, id;
    } cases[] = {
        {{"0", "0", "100"}, 0, 1},  // a first entry of 0 still wins a roll of 0
        {{"0", "0", "100"}, 1, 3}, {{"0", "0", "100"}, 99, 3}, {{"30", "70"}, 30, 1},
        {{"30", "70"}, 31, 2},     {{" 40 ", " 60"}, 40, 1},   {{" 40 ", " 60"}, 50, 2},
        {{"", "", ""}, 0, 1},      {{"", "", ""}, 1, -1},      {{}, 0, -1},
        {{"10", "10"}, 50, -1},  // percentages short of 100 leave the rest empty
    };
    for (const auto& c : cases) EXPECT_EQ(config->GetID(c.ratio, c.r), c.id) << c.r;
}

// The 100 percent at position 14 is never added, so the sum stays 0 and a roll of 50 finds
// nothing. The same value one position earlier gives shape 13.
TEST_F(GameConfigTest, TheLastShapeOfTheCatalogueIsNeverDrawn) {
    std::vector<std::string> ratio(14, "0");
    ratio[13] = "100";  // shape 14, the last
    EXPECT_EQ(config->GetID(ratio, 50), -1);
    ratio[12] = "100";
    EXPECT_EQ(config->GetID(ratio, 50), 13);
}

// Bad entries add 0 but keep their position, so the 100 after them still belongs to shape 2. The
// four direct calls log one line each.
TEST_F(GameConfigTest, EntriesThatAreNotPercentagesCountAsZeroAndAreLoggedOncePerTier) {
    LogCapture log;
    EXPECT_EQ(config->GetID({"abc", "100"}, 0), 1);
    EXPECT_EQ(config->GetID({"1.5", "100"}, 1), 2);
    EXPECT_EQ(config->GetID({"-50", "100"}, 30), 2);  // a negative chance would only distort the sum
    EXPECT_EQ(config->GetID({"99999999999", "100"}, 30), 2);
    EXPECT_EQ(log.lines.size(), 4u);

    log.lines.clear();
    Seed(3);
    // Three draws from the same tier must share a single log line, or every deal would repeat it.
    for (int id : config->GetWeight(400)) EXPECT_TRUE(id == 1 || id == 3) << id;  // tier "x,,100"
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("\"x\""), std::string::npos);
}

TEST_F(GameConfigTest, TierDrawUsesTheSharedGeneratorAndTheFirstCoveringTier) {
    // Tier "0,0,100": shape 1 on a roll of 0, else shape 3.
    Seed(11);
    // Records the generator's rolls, then replays them from the same seed. This proves that a deal
    // takes exactly three rolls, in order, from the engine's generator; one extra roll would shift
    // every later result.
    std::vector<int> rolls;
    for (int i = 0; i < 3000; ++i) rolls.push_back(engine_->random().Range(0, 100));
    // Without a single 0 among the rolls, the branch for shape 1 would go untested.
    ASSERT_NE(std::count(rolls.begin(), rolls.end(), 0), 0);
    Seed(11);
    for (std::size_t i = 0; i < rolls.size(); i += 3) {
        // i goes up by 3, so it is odd and even in turn. A score of 100 sits on the upper edge of
        // the first tier and -10 lies below all scores, yet both must use that tier.
        const auto ids = config->GetWeight(i % 2 ? 100 : -10);
        for (std::size_t k = 0; k < 3; ++k) ASSERT_EQ(ids[k], rolls[i + k] == 0 ? 1 : 3) << i + k;
    }
    // Above every tier: all entries are empty, so only a roll of 0 finds a shape.
    Seed(11);
    for (std::size_t i = 0; i < rolls.size(); i += 3) {
        const auto ids = config->GetWeight(501);
        for (std::size_t k = 0; k < 3; ++k) ASSERT_EQ(ids[k], rolls[i + k] == 0 ? 1 : -1) << i + k;
    }
}

// With this ratio almost every roll asks for shape 13, so an unrestricted draw would often deal
// three of them. The other two places must get shape 1 instead, not stay empty.
TEST_F(GameConfigTest, ShapeThirteenAppearsAtMostOncePerDraw) {
    std::string ratio = "0,0,0,0,0,0,0,0,0,0,0,0,100";  // every roll but 0 gives shape 13
    config->data.blockTypeDatas = {{2147483647, ratio}};
    Seed(5);
    int withThirteen = 0;
    for (int i = 0; i < 500; ++i) {
        const auto ids = config->GetWeight(i);
        const auto thirteens = std::count(ids.begin(), ids.end(), 13);
        ASSERT_LE(thirteens, 1);
        withThirteen += thirteens;
        for (int id : ids) ASSERT_TRUE(id == 1 || id == 13) << id;
    }
    // The limit must not suppress the shape: it should still turn up in over 450 of the 500 deals.
    EXPECT_GT(withThirteen, 450);
}

TEST(GameConfigStoreTest, RemoteConfigIsKeptAcrossRestarts) {
    TempDir dir;
    RegisterContent(14);
    {
        auto store = SaveStore::Open(dir.path / "save.db");
        Engine engine;
        engine.SetSaveStore(store.get());
        GameConfigManager::Instance()->OnReceiveRemoteConfig(Json{{"version", "3.1"}, {"reliveMax", 5}});
        // Pausing is what writes the record. The block then ends, destroying the engine before the
        // store it points to, so the file is closed when it is opened again.
        engine.Pause();
    }
    auto store = SaveStore::Open(dir.path / "save.db");
    Engine engine;
    engine.SetSaveStore(store.get());
    EXPECT_EQ(GameConfigManager::Instance()->data.version, "3.1");
    EXPECT_EQ(GameConfigManager::Instance()->data.reliveMax, 5);
    // The shipped tiers must not slip back in on loading, because an empty list in the stored
    // record is a valid value.
    EXPECT_TRUE(GameConfigManager::Instance()->data.blockTypeDatas.empty());
    TarnFramework::ResManager::SetContent({});
}

// Three outcomes meet in one record: a readable member is kept, a missing one gets the constructor
// value, and an unreadable one gets the shipped value. One bad member does not cost the others,
// unlike in a remote update, which is rejected whole.
TEST(GameConfigStoreTest, DamagedMemberOfTheStoredConfigTakesTheShippedValue) {
    TempDir dir;
    RegisterContent(14);
    SaveStore::Open(dir.path / "save.db")
        ->Save("GameConfig", R"({"version": "3.1", "reliveMax": 5, "blockTypeDatas": [{"maxScore": "x"}]})");
    auto store = SaveStore::Open(dir.path / "save.db");
    Engine engine;
    engine.SetSaveStore(store.get());
    // Capturing has to start before the first Instance() call, since that is when the record is
    // loaded and the complaint logged.
    LogCapture log;
    const GameConfig& data = GameConfigManager::Instance()->data;
    EXPECT_EQ(data.version, "3.1");
    EXPECT_EQ(data.reliveMax, 5);
    EXPECT_FALSE(data.gameAdSwitch) << "absent: the constructor's default, as for an older record";
    // Bad: the shipped record's value, so the game can still deal pieces.
    EXPECT_EQ(data.blockTypeDatas, (List<BlockTypeData>{{100, "0,0,100"}, {500, "x,,100"}}));
    EXPECT_TRUE(log.Contains("blockTypeDatas[0].maxScore: expected integer"));
    TarnFramework::ResManager::SetContent({});
}

// Position in the list decides, not the closest score. With the entry for 100 placed last, a score
// of 300 gives id 4 although id 2 matches it exactly. In ascending order the same lookup gives the
// highest entry reached: 299 finds id 1 and 300 finds id 2.
TEST(GameSettingsTest, EncourageIsTheLastInListOrderNotAboveTheScore) {
    GameSettings settings;
    settings.encourages = {{1, 0, "a"}, {2, 300, "b"}, {3, 800, "c"}, {4, 100, "d"}};
    const struct {
        int score, id;
    } cases[] = {{-1, 0}, {0, 1}, {99, 1}, {100, 4}, {299, 4}, {300, 4}, {5000, 4}};
    for (const auto& c : cases) {
        const EncourageData* e = settings.GetEncourage(c.score);
        // A score below every entry returns null, which is written as id 0 in the table.
        EXPECT_EQ(e ? e->id : 0, c.id) << c.score;
    }
    settings.encourages = {{1, 0, "a"}, {2, 300, "b"}, {3, 800, "c"}};
    EXPECT_EQ(settings.GetEncourage(299)->id, 1);
    EXPECT_EQ(settings.GetEncourage(300)->encourageText, "b");
    EXPECT_EQ(settings.GetEncourage(10000)->id, 3);
}
