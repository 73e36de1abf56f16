/*
 * Loads the settings files from the source tree and checks that the game can work with them: the
 * shape catalogue, the default configuration, the reward settings and the encouragement texts. The
 * fixture registers the four settings types, builds an engine and makes the resource manager read
 * the files, keeping whatever was logged meanwhile. Several checks span two files, as the
 * configuration's percentages are matched to catalogue shapes by position. A change to one file
 * can therefore fail a test about another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/assets/ResManager.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "game/data/GameConfigManager.h"
#include "game/data/GameSettings.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace Game;

// The shipped settings files: they must load cleanly and hold the constraints the game relies on.
namespace {

// Counts only entries equal to 1, so any other value in the mask would not count as a cell.
int Cells(const BlockGroupData& g) {
    return static_cast<int>(std::count(g.data.begin(), g.data.end(), 1));
}

// Splits at commas and gives -1 for an entry that is not entirely a whole number, so "30,,x"
// becomes 30, -1, -1. Spaces are not skipped, so " 40" gives -1 as well. The text after the last
// comma is an entry too: "100," has two, the second one bad.
std::vector<int> Percentages(const std::string& ratio) {
    std::vector<int> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = ratio.find(',', start);
        const std::string entry =
            ratio.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int value = -1;
        // from_chars stops at the first character it cannot use, so "1.5" would pass as 1 without
        // the check that the end was reached.
        const auto [end, ec] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
        out.push_back(ec == std::errc() && end == entry.data() + entry.size() ? value : -1);
        if (comma == std::string::npos) return out;
        start = comma + 1;
    }
}

class DesignDataTest : public ::testing::Test {
  protected:
    // The directories and the list of types must be in place before the first Instance() call
    // reads the files. The log is copied straight afterwards, so lines logged later by a test do
    // not count as loading complaints.
    void SetUp() override {
        TarnFramework::ResManager::SetSettingsDirs(
            std::filesystem::path(BP_SOURCE_DIR) / "assets" / "settings", {});
        TarnFramework::ResManager::SetContent([](TarnFramework::ResManager& r) {
            r.AddSettings<BlockGroupDataService>();
            r.AddSettings<GameConfigDefault>();
            r.AddSettings<GameSettings>();
            r.AddSettings<RedEnvelopeConfigService>();
        });
        engine_ = std::make_unique<Engine>();
        TarnFramework::ResManager::Instance();  // reads the files
        loadLog = log.lines;
    }
    // The directories and content are static settings and outlive the fixture, so they are cleared
    // for the tests that follow. The engine goes first, while they are still set.
    void TearDown() override {
        engine_.reset();
        TarnFramework::ResManager::SetContent({});
        TarnFramework::ResManager::SetSettingsDirs({}, {});
    }

    LogCapture log;
    std::vector<std::string> loadLog;
    std::unique_ptr<Engine> engine_;
};

}  // namespace

// Reports every logged line as a failure of its own, so one run shows all complaints. The checks
// after it make sure that data really arrived, since a file that was not read could also leave the
// log empty.
TEST_F(DesignDataTest, FilesLoadWithoutComplaint) {
    for (const std::string& line : loadLog) ADD_FAILURE() << line;
    EXPECT_FALSE(BlockGroupDataService::Instance()->groups.empty());
    EXPECT_NE(GameConfigDefault::Instance()->data.version, GameConfig{}.version);
    EXPECT_FALSE(GameSettings::Instance()->encourages.empty());
    EXPECT_GT(RedEnvelopeConfigService::Instance()->config.redPacCoolDown, 0);
    // No save store is attached here, so the manager must have started from the shipped default.
    EXPECT_EQ(GameConfigManager::Instance()->data.version, GameConfigDefault::Instance()->data.version);
}

TEST_F(DesignDataTest, CatalogueHoldsEveryShapeTheGameNeeds) {
    auto* service = BlockGroupDataService::Instance();
    const auto& groups = service->groups;
    std::set<std::vector<uint8_t>> masks;
    std::map<int, int> familyCells;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const BlockGroupData& g = groups[i];
        // Code that looks shapes up by id - 1 depends on this, as the tier test further down does.
        EXPECT_EQ(g.id, static_cast<int>(i) + 1) << "ids run from 1 without gaps";
        EXPECT_TRUE(g.row >= 1 && g.row <= 5 && g.column >= 1 && g.column <= 5) << g.id;
        // An ASSERT, because the loops below read row * column cells and a shorter mask would be
        // read past its end.
        ASSERT_EQ(g.data.size(), static_cast<std::size_t>(g.row * g.column)) << g.id;
        EXPECT_TRUE(std::all_of(g.data.begin(), g.data.end(), [](uint8_t v) { return v <= 1; })) << g.id;
        // No empty border row or column: the box is the shape's real extent.
        for (int r = 0; r < g.row; ++r) {
            bool any = false;
            for (int c = 0; c < g.column; ++c) any = any || g.Cell(r, c);
            EXPECT_TRUE(any) << g.id << " row " << r;
        }
        for (int c = 0; c < g.column; ++c) {
            bool any = false;
            for (int r = 0; r < g.row; ++r) any = any || g.Cell(r, c);
            EXPECT_TRUE(any) << g.id << " column " << c;
        }
        // The mask alone does not identify a shape: a 1 x 2 bar and a 2 x 1 bar are both {1, 1}.
        // Adding the column count makes them {1, 1, 2} and {1, 1, 1}.
        std::vector<uint8_t> key = g.data;
        key.push_back(static_cast<uint8_t>(g.column));
        EXPECT_TRUE(masks.insert(key).second) << "shape " << g.id << " repeats another";
        // emplace keeps an existing entry, so the first shape of a type sets the cell count that
        // all later shapes of that type must match.
        auto [it, fresh] = familyCells.emplace(g.type, Cells(g));
        EXPECT_EQ(it->second, Cells(g)) << "family " << g.type << " mixes sizes at shape " << g.id;
    }
    const std::size_t before = groups.size();
    // Check() reports problems as text, so an empty string means none, and it must not add or
    // remove shapes while checking.
    EXPECT_EQ(service->Check(), "");
    EXPECT_EQ(groups.size(), before);

    // These ids have a fixed meaning elsewhere: the board tests drop shape 4 as a bar three
    // squares high, and the tier draw treats shape 13 specially. Renumbering the catalogue would
    // break such uses without a compile error.
    const BlockGroupData* bar3 = service->GetGroupData(4);
    ASSERT_NE(bar3, nullptr);
    EXPECT_EQ(bar3->row, 3);
    EXPECT_EQ(bar3->column, 1);
    EXPECT_EQ(Cells(*bar3), 3);
    const BlockGroupData* bar4 = service->GetGroupData(17);
    ASSERT_NE(bar4, nullptr);
    EXPECT_EQ(bar4->row, 1);
    EXPECT_EQ(bar4->column, 4);
    EXPECT_EQ(Cells(*bar4), 4);
    const BlockGroupData* shown = service->GetGroupData(9);
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(Cells(*shown), 4);
    ASSERT_NE(service->GetGroupData(13), nullptr);

    std::set<BlockGroupHardType> classes;
    for (const auto& g : groups) classes.insert(g.blockGroupHardType);
    for (auto c : {BlockGroupHardType::A, BlockGroupHardType::B, BlockGroupHardType::C})
        EXPECT_TRUE(classes.count(c)) << static_cast<int>(c);
    EXPECT_FALSE(service->GetRevivalGroup().empty());
    // The last shape cannot come from the score tiers, so it must at least be offered by refresh.
    EXPECT_LE(groups.back().blockGroupHardType, BlockGroupHardType::C);
}

TEST_F(DesignDataTest, DefaultConfigurationIsCompleteAndConsistent) {
    const GameConfig& d = GameConfigDefault::Instance()->data;
    const int shapes = static_cast<int>(BlockGroupDataService::Instance()->groups.size());
    ASSERT_FALSE(d.blockTypeDatas.empty());
    // Starting at -1 allows a first tier that ends at 0. The order matters because a draw takes
    // the first tier covering the score, so a lower tier after a higher one would never be
    // reached.
    int previousMax = -1;
    for (const BlockTypeData& tier : d.blockTypeDatas) {
        EXPECT_GT(tier.maxScore, previousMax) << "tiers ascend";
        previousMax = tier.maxScore;
        const auto percentages = Percentages(tier.ratio);
        // The draw leaves out the last shape of the catalogue, so 14 shapes would need 13
        // percentages.
        EXPECT_EQ(static_cast<int>(percentages.size()), shapes - 1) << "one entry per drawable shape";
        EXPECT_TRUE(std::all_of(percentages.begin(), percentages.end(), [](int p) { return p >= 0; }))
            << tier.ratio;
        int sum = 0;
        for (int p : percentages) sum += p;
        // With a sum below 100 high rolls find no shape, and with a sum above 100 the shapes at
        // the end of the list lose part of their chance.
        EXPECT_EQ(sum, 100) << tier.maxScore;
    }
    EXPECT_EQ(d.blockTypeDatas.back().maxScore, GameConfigManager::kNoScore) << "every score has a tier";

    EXPECT_TRUE(d.withdrawRule && !d.withdrawRule->empty());
    EXPECT_GT(d.reliveMax, 0);
    EXPECT_GT(d.adItemNum, 0);
    EXPECT_GT(d.itemUseMax, 0);
    ASSERT_FALSE(d.gameAdScores.empty());
    EXPECT_TRUE(std::is_sorted(d.gameAdScores.begin(), d.gameAdScores.end()));
    // is_sorted accepts equal neighbours, so this second check is what makes the thresholds
    // strictly ascending.
    EXPECT_EQ(std::adjacent_find(d.gameAdScores.begin(), d.gameAdScores.end()), d.gameAdScores.end());

    const RedConfig& red = d.redConfig;
    EXPECT_GE(red.nuserRedAmount, red.nuserTinyAmount);
    for (const auto* table : {&red.startRedAmountConfigs, &red.onlineRedAmountConfigs}) {
        EXPECT_FALSE(table->empty());
        // Each row is a range of amounts with a weight. A reversed range would contain no amount,
        // and a weight of 0 would make the row pointless.
        for (const RedAmountConfig& row : *table) {
            EXPECT_GT(row.min, 0);
            EXPECT_LE(row.min, row.max);
            EXPECT_GT(row.weight, 0);
        }
    }
}

TEST_F(DesignDataTest, LaterTiersDealLargerShapes) {
    auto* config = GameConfigManager::Instance();
    const auto& groups = BlockGroupDataService::Instance()->groups;
    // A fixed seed makes the sample repeatable, so the comparison of means cannot fail by chance
    // from run to run.
    engine_->random().Seed(2024);
    double previousMean = 0;
    for (const BlockTypeData& tier : config->data.blockTypeDatas) {
        int cells = 0, pieces = 0, easy = 0;
        // Each call deals three pieces, so a tier is judged on 12000 of them. Its own maxScore
        // still belongs to the tier, which makes it a valid score to ask with.
        for (int i = 0; i < 4000; ++i) {
            for (int id : config->GetWeight(tier.maxScore)) {
                ASSERT_GE(id, 1) << "percentages of 100 always find a shape";
                const BlockGroupData& g = groups[static_cast<std::size_t>(id - 1)];
                cells += Cells(g);
                easy += g.blockGroupHardType == BlockGroupHardType::A;
                ++pieces;
            }
        }
        const double mean = static_cast<double>(cells) / pieces;
        RecordProperty("tier_" + std::to_string(tier.maxScore) + "_mean_cells", std::to_string(mean));
        EXPECT_GT(mean, previousMean) << tier.maxScore;
        // The mean is 0 only before the first tier. Of its 12000 pieces, more than 7200 must be of
        // class A; multiplying both sides keeps the comparison in integers.
        if (previousMean == 0) {
            EXPECT_GT(easy * 10, pieces * 6) << "the first tier is mostly small fillers";
        }
        previousMean = mean;
    }
}

TEST_F(DesignDataTest, SettingsAssetsHoldUsableValues) {
    const RedEnvelopeConfig& red = RedEnvelopeConfigService::Instance()->config;
    EXPECT_LE(red.refreshLimitDefault, red.refreshLimitMax);
    EXPECT_GE(red.refreshLimitDefault, 0);
    EXPECT_LT(red.minA, red.maxA);
    EXPECT_LT(red.minB, red.maxB);
    EXPECT_LT(red.minC, red.maxC);
    EXPECT_LE(red.percentC, red.percentB);
    EXPECT_GT(red.dailyMax, 0);

    const auto& encourages = GameSettings::Instance()->encourages;
    // GetEncourage takes the last entry in list order that is not above the score, so an unsorted
    // list would hide higher entries behind lower ones.
    EXPECT_TRUE(
        std::is_sorted(encourages.begin(), encourages.end(),
                       [](const EncourageData& a, const EncourageData& b) { return a.score < b.score; }));
    // A game starts at 0 points, so some entry has to apply there or the lookup returns null.
    ASSERT_NE(GameSettings::Instance()->GetEncourage(0), nullptr);
    for (const auto& e : encourages) EXPECT_FALSE(e.encourageText.empty()) << e.id;
}
