#include <gtest/gtest.h>

#include "devserver/ServerConfig.h"

namespace devserver {
namespace {

TEST(ServerConfigTest, DefaultsMakeAPlayableEconomy) {
    const ServerConfig config = ServerConfig::Defaults();
    ASSERT_FALSE(config.withdrawTiers.empty());
    // The first tier needs nothing the first day can't give: one login, no videos, no score.
    const auto& first = config.withdrawTiers.front();
    EXPECT_EQ(first.id, 1);
    EXPECT_LE(first.loginDayLimit, 1);
    EXPECT_EQ(first.videoNumLimit, 0);
    EXPECT_EQ(first.levelLimit, 0);
    // Video requirements are cumulative, so they never fall from one tier to the next.
    for (std::size_t i = 1; i < config.withdrawTiers.size(); ++i) {
        EXPECT_EQ(config.withdrawTiers[i].id, static_cast<int>(i + 1));
        EXPECT_GE(config.withdrawTiers[i].videoNumLimit, config.withdrawTiers[i - 1].videoNumLimit);
    }
    EXPECT_EQ(config.BandFor(1)->degree, 1);
    EXPECT_EQ(config.BandFor(config.LastPrizeRank() + 1), nullptr);
    for (const char* member : {"version", "reliveMax", "redConfig", "blockTypeDatas", "gameAdScores"})
        EXPECT_TRUE(config.gameConfig.contains(member)) << member;
}

TEST(ServerConfigTest, AFileReplacesWhatItNamesAndKeepsTheRest) {
    const auto parsed = ServerConfigFromJson(*ParseJson(R"({
        "withdrawTiers": [{"cash": 10}, {"cash": 20, "countLimit": 3}],
        "prizeValidDays": 5,
        "gameConfig": {"version": "x"}
    })"));
    ASSERT_TRUE(std::holds_alternative<ServerConfig>(parsed)) << std::get<std::string>(parsed);
    const auto& config = std::get<ServerConfig>(parsed);
    ASSERT_EQ(config.withdrawTiers.size(), 2u);
    EXPECT_EQ(config.withdrawTiers[1].id, 2);
    EXPECT_EQ(config.withdrawTiers[1].countLimit, 3);
    EXPECT_EQ(config.prizeValidDays, 5);
    EXPECT_EQ(config.gameConfig, *ParseJson(R"({"version":"x"})"));
    EXPECT_EQ(config.weeklyPrizeBands.size(), ServerConfig::Defaults().weeklyPrizeBands.size());
}

TEST(ServerConfigTest, MistakesAreNamed) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    const Case cases[] = {
        {R"([])", "object"},
        {R"({"withdrawTiers": [{"loginDayLimit": 1}]})", "withdrawTiers[0]"},
        {R"({"withdrawTiers": [{"cash": 0}]})", "withdrawTiers[0].cash"},
        {R"({"withdrawTiers": [{"cash": 5, "videoNumLimit": "3"}]})", "videoNumLimit"},
        {R"({"weeklyPrizeBands": [{"startIndex": 5, "endIndex": 2, "cash": 1}]})",
         "startIndex is above endIndex"},
        {R"({"prizeValidDays": -1})", "prizeValidDays"},
        {R"({"rankPageMax": 0})", "rankPageMax"},
        {R"({"customData": {"login": {}}})", "built-in"},
        {R"({"customData": {"getLate": {"ec": 1}}})", "ec"},
        {R"({"gameConfig": []})", "gameConfig"},
        {R"({"withdrawTeirs": []})", "withdrawTeirs"},
    };
    for (const auto& c : cases) {
        const auto parsed = ServerConfigFromJson(*ParseJson(c.json));
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.json;
        EXPECT_NE(std::get<std::string>(parsed).find(c.mentions), std::string::npos)
            << c.json << " -> " << std::get<std::string>(parsed);
    }
}

}  // namespace
}  // namespace devserver
