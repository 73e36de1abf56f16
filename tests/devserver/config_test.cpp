/*
 * Covers the three kinds of input the server takes at startup or from clients: its configuration,
 * raw JSON text and command-line flags. The configuration and option parsers return a variant that
 * holds either the finished value or an error text, so the tests check which one it holds before
 * reading it. Defaults come first in both, and input replaces only what it names.
 */
#include <gtest/gtest.h>

#include "devserver/Options.h"
#include "devserver/ServerConfig.h"

namespace devserver {
namespace {

TEST(ServerConfigTest, DefaultsMakeAPlayableEconomy) {
    const ServerConfig config = ServerConfig::Defaults();
    ASSERT_FALSE(config.withdrawTiers.empty());
    // The first tier needs nothing the first day can't give: one login, no videos, no score.
    const auto& first = config.withdrawTiers.front();
    // Tier ids count from 1 in list order, which the loop below checks for the rest.
    EXPECT_EQ(first.id, 1);
    EXPECT_LE(first.loginDayLimit, 1);
    EXPECT_EQ(first.videoNumLimit, 0);
    EXPECT_EQ(first.levelLimit, 0);
    // Video requirements are cumulative, so they never fall from one tier to the next.
    for (std::size_t i = 1; i < config.withdrawTiers.size(); ++i) {
        EXPECT_EQ(config.withdrawTiers[i].id, static_cast<int>(i + 1));
        EXPECT_GE(config.withdrawTiers[i].videoNumLimit, config.withdrawTiers[i - 1].videoNumLimit);
    }
    // Ranks start at 1. BandFor returns a pointer that is null for a rank beyond the last prize,
    // so callers must check it.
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
    // The message is evaluated only when the assertion fails, which is when the variant holds the
    // string; on success std::get<std::string> would throw.
    ASSERT_TRUE(std::holds_alternative<ServerConfig>(parsed)) << std::get<std::string>(parsed);
    const auto& config = std::get<ServerConfig>(parsed);
    ASSERT_EQ(config.withdrawTiers.size(), 2u);
    // The file gives no ids, so the second tier gets 2 from its position.
    EXPECT_EQ(config.withdrawTiers[1].id, 2);
    EXPECT_EQ(config.withdrawTiers[1].countLimit, 3);
    EXPECT_EQ(config.prizeValidDays, 5);
    // `gameConfig` is replaced as a whole, not merged: the default members such as `redConfig` are
    // gone once a file gives its own.
    EXPECT_EQ(config.gameConfig, *ParseJson(R"({"version":"x"})"));
    EXPECT_EQ(config.weeklyPrizeBands.size(), ServerConfig::Defaults().weeklyPrizeBands.size());
}

TEST(ServerConfigTest, MistakesAreNamed) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Each row breaks one rule, and the message must name the place. Numbers in quotes are not
    // converted, a cash of 0 is refused, and custom replies can't take over a built-in action such
    // as `login`. The misspelt `withdrawTeirs` is intended: an unknown name is an error, so a typo
    // can't silently leave the defaults in force.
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
        // The parse result is dereferenced unchecked, so each row must be valid JSON and wrong
        // only in its meaning.
        const auto parsed = ServerConfigFromJson(*ParseJson(c.json));
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.json;
        EXPECT_NE(std::get<std::string>(parsed).find(c.mentions), std::string::npos)
            << c.json << " -> " << std::get<std::string>(parsed);
    }
}

}  // namespace
}  // namespace devserver

namespace devserver {
namespace {

TEST(JsonInputTest, NestingIsLimitedOutsideStringsOnly) {
    // nested(3) is "[[[]]]". The limit itself must pass and one level more must fail.
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(kMaxJsonDepth)));
    EXPECT_FALSE(ParseJson(nested(kMaxJsonDepth + 1)));
    // Brackets in strings, escaped quotes included, are text.
    const std::string brackets = "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]";
    ASSERT_TRUE(ParseJson(brackets));
    // The string holds 100 square brackets, one quote and 100 braces: 201 characters. The
    // backslash only escapes the quote and isn't counted. A depth check that took this quote for
    // the end of the string would count the braces after it as nesting.
    EXPECT_EQ((*ParseJson(brackets))[0].get<std::string>().size(), 201u);
    // The cases are empty text, an unclosed object, a trailing comma, a missing value, a cut-off
    // literal, an unknown escape and a byte that is not valid UTF-8.
    for (const char* bad : {"", "{", "[1,]", "{\"a\":}", "nul", "\"\\x\"", "\"\xff\""})
        EXPECT_FALSE(ParseJson(bad)) << bad;
}

}  // namespace
}  // namespace devserver


namespace devserver {
namespace {

TEST(OptionsTest, EveryFlagLandsInItsOption) {
    // With no arguments, parsing succeeds and gives the defaults: a loopback address with the
    // admin endpoint on.
    const auto defaults = std::get<ServerOptions>(ParseOptions({}));
    EXPECT_EQ(defaults.http.port, 8765);
    EXPECT_EQ(defaults.http.host, "127.0.0.1");
    EXPECT_EQ(defaults.dbPath, "devserver.db");
    EXPECT_TRUE(defaults.http.admin);

    // `--now` is deliberately placed before `--utc-offset`, so its text can be turned into an
    // instant only after all flags are read.
    const auto parsed = ParseOptions({"--now", "2026-12-17 08:00", "--port", "0", "--host", "::1", "--db",
                                      "x.db", "--config", "c.json", "--utc-offset", "-300", "--seed-players",
                                      "5", "--threads", "3", "--no-admin", "--verbose", "--freeze-clock"});
    ASSERT_TRUE(std::holds_alternative<ServerOptions>(parsed)) << std::get<std::string>(parsed);
    const auto& o = std::get<ServerOptions>(parsed);
    EXPECT_EQ(o.http.port, 0);
    EXPECT_EQ(o.http.host, "::1");
    EXPECT_EQ(o.dbPath, "x.db");
    EXPECT_EQ(o.configPath, "c.json");
    EXPECT_EQ(o.utcOffsetMinutes, -300);
    EXPECT_EQ(o.seedPlayers, 5);
    EXPECT_EQ(o.http.threads, 3);
    EXPECT_FALSE(o.http.admin);
    EXPECT_TRUE(o.http.verbose);
    EXPECT_TRUE(o.freezeClock);
    // The zone-less time is read in the offset given after it.
    EXPECT_EQ(FormatUtcIso(*o.startTime), "2026-12-17T13:00:00Z");

    // Help is a third possible result, neither options nor an error, and it wins even after a
    // valid flag.
    EXPECT_TRUE(std::holds_alternative<HelpRequested>(ParseOptions({"--port", "1", "--help"})));
    // Numbers must be in range and have no trailing text: 900 minutes would be an offset of 15
    // hours, and "8x" is not read as 8. A flag without its value, an empty database path, an
    // unreadable time and a word without dashes are errors too.
    for (const auto& bad : std::vector<std::vector<std::string>>{{"--port", "-1"},
                                                                 {"--port", "8x"},
                                                                 {"--threads", "0"},
                                                                 {"--utc-offset", "900"},
                                                                 {"--db"},
                                                                 {"--db", ""},
                                                                 {"--now", "soon"},
                                                                 {"port"}}) {
        EXPECT_TRUE(std::holds_alternative<std::string>(ParseOptions(bad))) << bad[0];
    }
}

}  // namespace
}  // namespace devserver
