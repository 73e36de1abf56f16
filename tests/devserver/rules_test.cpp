/*
 * Checks the login counters and the withdrawal limits by calling the rule functions directly on
 * records in memory, with no server running. CountLogin changes the record it is given, so the
 * login table carries one record through its rows and their order matters. CheckWithdrawal returns
 * either nothing or a refusal with a status, and its rows are independent because each holds its
 * own player and usage.
 */
#include <gtest/gtest.h>

#include "devserver/actions/AccountRules.h"
#include "devserver/actions/WithdrawRules.h"

namespace devserver {
namespace {

TEST(LoginRuleTest, CountsCalendarDaysAndRuns) {
    // Each step logs in on a day (relative to the first) and expects the counters afterwards.
    struct Step {
        DayNumber day;
        std::int32_t loginDay, continuous;
    };
    const Step steps[] = {
        {0, 1, 1},             // first login ever
        {0, 1, 1},             // same day again: nothing
        {1, 2, 2},             // the next day continues the run
        {2, 3, 3}, {5, 4, 1},  // a gap: counted, but the run restarts
        {4, 4, 1},             // a day before the last (clock moved back): nothing
        {6, 5, 2},
    };
    // One record goes through all the steps. The last row proves that day 4 left the stored day at
    // 5: day 6 then continues the run to 2.
    PlayerRecord player;
    for (const auto& step : steps) {
        CountLogin(player, 20'000 + step.day);
        EXPECT_EQ(player.loginDay, step.loginDay) << "day " << step.day;
        EXPECT_EQ(player.continuousLoginDay, step.continuous) << "day " << step.day;
    }
}

TEST(LoginRuleTest, CountersStopAtTheTopOfTheRange) {
    PlayerRecord player;
    player.loginDay = INT32_MAX;
    player.continuousLoginDay = INT32_MAX;
    // Day 100 directly follows day 99, so both counters are due to grow and have to stay at the
    // maximum instead of overflowing.
    player.lastLoginDay = 99;
    CountLogin(player, 100);
    EXPECT_EQ(player.loginDay, INT32_MAX);
    EXPECT_EQ(player.continuousLoginDay, INT32_MAX);
}

TEST(WithdrawRuleTest, FirstMissedLimitDecides) {
    // Initialised by position: after the first member come the cash of 100, 3 login days, 10
    // videos, level 2000, at most 2 withdrawals and at most 150 in total. Reordering the struct
    // would silently change the cases.
    const WithdrawTier tier{2, 100, 3, 10, 2000, 2, 150};
    PlayerRecord ready;
    ready.loginDay = 3;
    ready.videoNum = 10;
    ready.maxLevel = 2000;
    ready.totalCash = 100;
    struct Case {
        const char* name;
        PlayerRecord player;
        TierUsage usage;
        const char* status;  // nullptr: allowed
    };
    // Changes a copy of ready, which sits exactly on the lower limits, so a row misses only what
    // it alters.
    auto with = [&](auto change) {
        PlayerRecord p = ready;
        change(p);
        return p;
    };
    // Usage is the count and the amount already withdrawn. With the cap of 150, 100 + 100 is
    // refused and 50 + 100 just fits. In the last row, INT32_MAX - 99 + 100 would be one past the
    // 32-bit range.
    const Case cases[] = {
        {"all limits met exactly", ready, {}, nullptr},
        {"count used up", ready, {2, 0}, "-1"},
        {"one login day short", with([](auto& p) { p.loginDay = 2; }), {}, "-2"},
        {"one video short", with([](auto& p) { p.videoNum = 9; }), {}, "-3"},
        {"level short", with([](auto& p) { p.maxLevel = 1999; }), {}, "-4"},
        {"balance one fen short", with([](auto& p) { p.totalCash = 99; }), {}, "-5"},
        {"amount cap would be passed", ready, {1, 100}, "-6"},
        {"amount cap reached exactly", ready, {1, 50}, nullptr},
        {"login days checked before videos", with([](auto& p) { p.loginDay = 0, p.videoNum = 0; }), {}, "-2"},
        {"count checked before everything", with([](auto& p) { p.totalCash = 0; }), {5, 0}, "-1"},
        {"withdrawn total at the 32-bit limit", with([](auto& p) { p.totalPay = INT32_MAX - 99; }), {}, "-6"},
    };
    for (const auto& c : cases) {
        const auto refusal = CheckWithdrawal(tier, c.player, c.usage);
        if (!c.status) {
            EXPECT_FALSE(refusal) << c.name;
        } else {
            ASSERT_TRUE(refusal) << c.name;
            EXPECT_EQ(refusal->status, c.status) << c.name;
        }
    }
}

TEST(WithdrawRuleTest, ZeroLimitsMeanUnlimited) {
    // Only the cash of 30 is set and the balance matches it; with the other limits at 0, even 1000
    // earlier withdrawals worth 30000 do not count.
    const WithdrawTier tier{1, 30, 0, 0, 0, 0, 0};
    PlayerRecord player;
    player.totalCash = 30;
    EXPECT_FALSE(CheckWithdrawal(tier, player, {1000, 30000}));
}

}  // namespace
}  // namespace devserver
