/*
 * Checks the red envelope rules: when an envelope may be claimed, how much it pays and how the
 * amounts read on screen. The fixture gives its tests an engine of their own, with both clocks at
 * the same noon and a small known configuration. Tests then change config, stored user data or one
 * clock and ask RedManager for the outcome. A claim writes its end time from the device clock,
 * while the seconds left are counted from the service clock. Draws are random, so their tests
 * compare sets or shares over many draws.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <set>

#include "engine/Engine.h"
#include "framework/time/TimeManager.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/RedDraw.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "game/rewards/RedManager.h"
#include "game/rewards/RedText.h"
#include "server/QnDataManager.h"

using namespace Game;
using engine::DateTime;
using TarnFramework::TimeManager;

namespace {

// Noon keeps the one-hour clock shift used below within the same day, so the daily count does not
// reset by accident.
const DateTime kNoon = DateTime::FromParts(2026, 12, 23, 12, 0, 0);

class RedRulesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetDeviceClockStart(kNoon);
        TimeManager::SetNow(kNoon);
        config().startRedSwitch = true;
        config().startRedCd = 300;
        config().onlineRedCd = 180;
        config().onlineRedMax = 2;
    }
    RedConfig& config() { return GameConfigManager::Instance()->data.redConfig; }
    UserGameData& user() { return UserGameDataManager::Instance()->data; }
    RedManager& red() { return *RedManager::Instance(); }
    // Every amount a table pays in many draws.
    std::set<int> Amounts(const engine::List<RedAmountConfig>& table, int draws = 400) {
        // With two equally likely amounts, 400 draws miss one of them with a chance of about 2 in
        // 2^400, so a set can be compared exactly.
        std::set<int> seen;
        for (int i = 0; i < draws; ++i) seen.insert(red().GetRedAmount(table));
        return seen;
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace

TEST_F(RedRulesTest, CooldownsTruncateTowardZeroAndSaturate) {
    struct Case {
        double secondsLeft;
        int expected;
    };
    // Truncation opens the gate a little early: 0.9 s left reads as 0, and both envelopes are
    // valid at 0 or below. GetOnlineRedCd lifts negatives to 0, so for -1.5 it gives 0 where
    // OnlineRedCd gives -1.
    for (const Case c : {Case{0.9, 0}, Case{-0.9, 0}, Case{1.0, 1}, Case{-1.5, -1}, Case{299.99, 299}}) {
        user().startRedCdEnd = kNoon.AddSeconds(c.secondsLeft);
        user().onlineRedPackTimeEnd = kNoon.AddSeconds(c.secondsLeft);
        EXPECT_EQ(red().StartRedCd(), c.expected) << c.secondsLeft;
        EXPECT_EQ(red().OnlineRedCd(), c.expected) << c.secondsLeft;
        EXPECT_EQ(red().GetOnlineRedCd(), std::max(0, c.expected)) << c.secondsLeft;
        EXPECT_EQ(red().IsStartRedValid(), c.expected <= 0) << c.secondsLeft;
        EXPECT_EQ(red().IsOnlineRedValid(), c.expected <= 0) << c.secondsLeft;
    }
    // Never claimed: the earliest date is long past. An end far in the future stops at the 32-bit limit.
    user().startRedCdEnd = DateTime::MinValue();
    // An int holds about 68 years of seconds either way; a larger gap stops at the limit instead
    // of wrapping, which could turn a long past end into a running cooldown.
    EXPECT_EQ(red().StartRedCd(), INT_MIN);
    EXPECT_TRUE(red().IsStartRedValid());
    user().onlineRedPackTimeEnd = DateTime::MaxValue();
    EXPECT_EQ(red().OnlineRedCd(), INT_MAX);
    EXPECT_EQ(RedManager::SecondsLeft(kNoon, kNoon.AddSeconds(1e12)), INT_MAX);
}

TEST_F(RedRulesTest, SwitchesAndDailyLimitGateTheEnvelopes) {
    EXPECT_TRUE(red().IsStartRedValid());
    config().startRedSwitch = false;
    EXPECT_FALSE(red().IsStartRedValid());

    EXPECT_TRUE(red().IsOnlineRedValid());
    config().onlineRedMax = 0;
    EXPECT_FALSE(red().IsOnlineRedValid()) << "no claims allowed, whatever the cooldown";
    config().onlineRedMax = 2;
    // The limit is reached at equality: a count of 2 with onlineRedMax 2 refuses, though no
    // cooldown is running.
    UserGameDataManager::Instance()->SetOnlineRedPackCount(2);
    EXPECT_FALSE(red().IsOnlineRedValid());

    EXPECT_FALSE(red().IsNuserRedEnable());
    config().nuserRedSwitch = true;
    EXPECT_TRUE(red().IsNuserRedEnable());
}

TEST_F(RedRulesTest, AClaimStartsTheCooldownOnTheDeviceClockAndCountsForToday) {
    // A device clock an hour ahead of the service clock lengthens the claim's cooldown by that hour.
    engine_->SetDeviceClockStart(kNoon.AddSeconds(3600));
    red().RecordOnlineClaim();
    // The end is 13:00 device time plus 180 s, so 13:03; measured from the service clock's 12:00
    // that leaves 3780 s.
    EXPECT_EQ(red().OnlineRedCd(), 180 + 3600);
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 1);
    red().RecordStartClaim();
    EXPECT_EQ(red().StartRedCd(), 300 + 3600);

    // One that runs behind shortens it.
    engine_->SetDeviceClockStart(kNoon.AddSeconds(-100));
    red().RecordOnlineClaim();
    // 11:58:20 plus 180 s ends at 12:01:20, 80 s after service noon. The second claim overwrites
    // the first claim's later end.
    EXPECT_EQ(red().OnlineRedCd(), 80);
    EXPECT_FALSE(red().IsOnlineRedValid()) << "two claims reach the daily limit";
}

TEST_F(RedRulesTest, TheDailyCountStartsAgainAtMidnightOfTheServiceClock) {
    const DateTime lateEvening = DateTime::FromParts(2026, 12, 23, 23, 59, 30);
    TimeManager::SetNow(lateEvening);
    engine_->SetDeviceClockStart(lateEvening);
    red().RecordOnlineClaim();
    red().RecordOnlineClaim();
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 2);

    TimeManager::SetNow(lateEvening.AddSeconds(29));
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 2) << "still the same day";
    // 31 s would already pass midnight by one second; the further 180 s also outlast the cooldown,
    // which ends at 00:02:30. At 00:03:01 both gates are therefore open, though the device clock
    // was not moved.
    TimeManager::SetNow(lateEvening.AddSeconds(31 + 180));
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 0);
    EXPECT_TRUE(red().IsOnlineRedValid());
}

TEST_F(RedRulesTest, WeightedDrawFollowsTheTable) {
    using Table = engine::List<RedAmountConfig>;
    struct Case {
        const char* what;
        Table table;
        std::set<int> pays;
    };
    const Case cases[] = {
        {"a zero weight is never chosen", Table{{10, 20, 0}, {50, 50, 1}}, {50}},
        {"one fixed row", Table{{30, 30, 5}}, {30}},
        {"both ends are included", Table{{30, 31, 5}}, {30, 31}},
        {"a row whose max is below its min pays its min", Table{{40, 7, 1}}, {40}},
        {"an empty table pays nothing", Table{}, {0}},
        {"all weights zero pay nothing", Table{{10, 20, 0}, {30, 40, 0}}, {0}},
        {"a negative weight is never chosen", Table{{10, 10, -5}, {20, 20, 10}}, {20}},
    };
    for (const Case& c : cases) EXPECT_EQ(Amounts(c.table), c.pays) << c.what;

    // Weights summing past the 32-bit range neither overflow nor starve a row.
    const std::set<int> big = Amounts(Table{{1, 1, INT_MAX}, {2, 2, INT_MAX}, {3, 3, 1}});
    // The weights total 4294967295, so the third row comes up about once in four billion draws and
    // is not checked.
    EXPECT_TRUE(big.count(1) && big.count(2)) << "both heavy rows are drawn";
    // And a row reaching the top of the range pays inside it.
    for (int v : Amounts(Table{{INT_MAX - 1, INT_MAX, 1}}, 50)) EXPECT_GE(v, INT_MAX - 1);
}

TEST_F(RedRulesTest, WeightsSetTheOddsOfEachRow) {
    // 70 / 25 / 5, as the shipped start table; 20,000 draws put each share within about a percent.
    const engine::List<RedAmountConfig> table{{1, 1, 70}, {2, 2, 25}, {3, 3, 5}};
    std::map<int, int> counts;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[red().GetRedAmount(table)];
    // The standard deviation of a 0.70 share over 20,000 draws is about 0.0032, so 0.015 allows
    // more than four of them and chance failures stay rare.
    EXPECT_NEAR(counts[1] / double(kDraws), 0.70, 0.015);
    EXPECT_NEAR(counts[2] / double(kDraws), 0.25, 0.015);
    EXPECT_NEAR(counts[3] / double(kDraws), 0.05, 0.01);
}

TEST_F(RedRulesTest, HeadlineIsTheLargestMaxOfTheTable) {
    config().startRedAmountConfigs = {{1, 5, 70}, {11, 20, 5}, {6, 10, 25}};
    config().onlineRedAmountConfigs = {{-5, -3, 1}};
    EXPECT_EQ(red().GetStartRedMax(), 20);
    // The table's one maximum is negative, so a search that started from 0 would give 0 instead of
    // -3.
    EXPECT_EQ(red().GetOnlineRedMax(), -3);
    EXPECT_FALSE(RedManager::Headline({}).has_value());
    EXPECT_EQ(red().GetStartRedAmount() >= 1 && red().GetStartRedAmount() <= 20, true);
}

TEST_F(RedRulesTest, ThreeBandDrawKeepsAnEmptyBalanceOutOfBandA) {
    RedEnvelopeConfig& bands = RedEnvelopeConfigService::Instance()->config;
    bands = RedEnvelopeConfig{};
    // Neighbouring bands share a bound because the upper one is exclusive: 10 belongs to B, not to
    // A.
    bands.minA = 1, bands.maxA = 10;
    bands.minB = 10, bands.maxB = 30;
    bands.minC = 30, bands.maxC = 60;
    bands.percentB = 0;  // B only when forced by the empty balance
    bands.percentC = 0;
    auto values = [&] {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(RedEnvelopeConfigService::Instance()->GetRedValue());
        return seen;
    };
    auto& balance = Quillnet::QnDataManager::Instance()->data.totalCash;
    balance = 0;
    for (int v : values()) EXPECT_TRUE(v >= 10 && v <= 29) << v << " is not in band B";
    balance = 1;
    for (int v : values()) EXPECT_TRUE(v >= 1 && v <= 9) << v << " is not in band A";
    bands.percentC = 100;
    for (int v : values()) EXPECT_TRUE(v >= 30 && v <= 59) << v << " is not in band C";
    // Band C holds the 30 values from 30 to 59; if they are drawn evenly, 400 draws miss 59 about
    // once in a million runs.
    EXPECT_TRUE(values().count(59)) << "the top of a band is its max - 1";
    bands.minC = 44, bands.maxC = 44;
    EXPECT_EQ(values(), std::set<int>{44}) << "an empty band pays its lower bound";
}

TEST_F(RedRulesTest, AmountDrawsDoNotTouchTheGameStream) {
    engine_->SeedRandom(5);
    // A copy of the generator is asked for its next value, so the peek itself does not advance the
    // engine's stream.
    const uint32_t untouched = engine::Random(engine_->random()).NextU32();
    for (int i = 0; i < 10; ++i) red().GetRedAmount({{1, 100, 1}});
    EXPECT_EQ(engine_->random().NextU32(), untouched);
}

TEST(RedDrawTest, InclusiveDrawCoversItsRangeAndNothingElse) {
    engine::Random random(3);
    std::set<int64_t> seen;
    for (int i = 0; i < 200; ++i) seen.insert(RedDraw::Inclusive(random, -2, 2));
    EXPECT_EQ(seen, (std::set<int64_t>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(RedDraw::Inclusive(random, 7, 7), 7);
    EXPECT_EQ(RedDraw::Inclusive(random, 7, 3), 7);
    for (int i = 0; i < 50; ++i) {
        // This range holds 2^32 values, so its width does not fit in 32 bits. A 64-bit v also
        // keeps the bounds check meaningful.
        const int64_t v = RedDraw::Inclusive(random, INT_MIN, INT_MAX);
        EXPECT_TRUE(v >= INT_MIN && v <= INT_MAX);
    }
}

TEST(RedTextTest, MoneyAndPercentFormats) {
    struct Case {
        int32_t fen;
        const char* amount;  // "{0:0.##}元"
        const char* fixed;   // "f2"
    };
    for (const Case c :
         {Case{188, "1.88元", "1.88"}, Case{30, "0.3元", "0.30"}, Case{200, "2元", "2.00"},
          Case{5, "0.05元", "0.05"}, Case{0, "0元", "0.00"}, Case{-250, "-2.5元", "-2.50"},
          // A float would show 21474836.00 here; the fen stay exact.
          Case{INT_MAX, "21474836.47元", "21474836.47"}, Case{INT_MIN, "-21474836.48元", "-21474836.48"}}) {
        // 100 fen make one yuan. Amount drops trailing zeros, so 30 reads 0.3, while Fixed2 keeps
        // two places.
        EXPECT_EQ(RedText::Amount(c.fen), c.amount);
        EXPECT_EQ(RedText::Fixed2(c.fen), c.fixed);
    }
    struct Pct {
        double ratio;
        const char* text;
    };
    // A half rounds up: 0.005 is 0.5 % and reads 1%, while 0.004 reads 0%.
    for (const Pct p : {Pct{2.0 / 3 * 0.5, "33%"}, Pct{0.5, "50%"}, Pct{0.005, "1%"}, Pct{0.004, "0%"},
                        Pct{1, "100%"}, Pct{0, "0%"}})
        EXPECT_EQ(RedText::Percent(p.ratio), p.text) << p.ratio;
}
