// The leaderboard's plain rules: how ranks and sums are written, and which prize notes a settled week.
#include <gtest/gtest.h>

#include <limits>

#include "game/rank/RankItem.h"
#include "game/rank/RankTexts.h"
#include "game/rank/SettledWeek.h"

using namespace Game;

namespace {

// Calls the text helpers and NoteSettledWeek directly, with no engine run or server. The texts
// turn ranks and sums in hundredths into what the labels show. NoteSettledWeek compares a list of
// prizes with the stored history, updates the history in place and returns whether it changed, so
// its tests pass one history through several calls and the order of those calls matters.
TEST(RankTexts, RanksAndSums) {
    EXPECT_EQ(RankNumberText(4, 10), "4");
    EXPECT_EQ(RankNumberText(57, 0), "--");  // no value, no place
    EXPECT_EQ(RankNumberText(0, 900), "--");
    EXPECT_EQ(RankNumberText(-3, 900), "--");
    EXPECT_EQ(PlaceText(12), "第12名");
    // A band that starts and ends at the same rank is written as one number, not as "1-1".
    EXPECT_EQ(BandRangeText(1, 1), "1");
    EXPECT_EQ(BandRangeText(2, 3), "2-3");

    struct Case {
        int32_t fen;
        const char* shortForm;
        const char* fixed2;
    };
    // The short form drops trailing zeros (1200 gives "12", 10 gives "0.1") while the fixed form
    // keeps two decimals. For -5 the whole part is 0, so the sign has to be written separately.
    // The lowest int32_t has no positive counterpart in 32 bits, so its magnitude needs a wider
    // type.
    const Case cases[] = {
        {12345, "123.45", "123.45"},
        {1200, "12", "12.00"},
        {5, "0.05", "0.05"},
        {10, "0.1", "0.10"},
        {0, "0", "0.00"},
        {-5, "-0.05", "-0.05"},
        {500, "5", "5.00"},
        {std::numeric_limits<int32_t>::max(), "21474836.47", "21474836.47"},
        {std::numeric_limits<int32_t>::min(), "-21474836.48", "-21474836.48"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(YuanText(c.fen), c.shortForm) << c.fen;
        EXPECT_EQ(YuanFixed2(c.fen), c.fixed2) << c.fen;
    }
    EXPECT_EQ(RankItem::ValueText(RankType::WITH_DRAW, 5), "0.05元");
    EXPECT_EQ(RankItem::ValueText(RankType::WITH_DRAW, 1200), "12元");
    EXPECT_EQ(RankItem::ValueText(RankType::BEST_SCORE, 1200), "1200");
}

// The defaults describe a prize that counts: valid and on the weekly board. Tests override only
// the member they want to break.
Quillnet::QnRankRewardData Prize(int rank, const std::string& recordDate, bool valid = true,
                                 const std::string& board = "weeklyBestScore") {
    Quillnet::QnRankRewardData p;
    p.rankName = board;
    p.rankIndex = rank;
    p.reward = 300;
    p.recordDate = recordDate;
    p.isValid = valid;
    return p;
}

TEST(SettledWeek, ANewerClaimablePrizeRecordsTheWeekOnce) {
    RankHistory history;
    EXPECT_FALSE(NoteSettledWeek(history, {}, 0));
    EXPECT_TRUE(history.isShowSettlement);  // nothing due with the defaults

    ASSERT_TRUE(NoteSettledWeek(history, {Prize(3, "2026-12-14 00:00:00")}, 0));
    EXPECT_EQ(history.index, 3);
    EXPECT_EQ(history.recordDate, engine::DateTime::FromParts(2026, 12, 14));
    EXPECT_FALSE(history.isShowSettlement);

    // Seen and confirmed: the same week arriving again is not due again; a corrected rank is taken.
    history.isShowSettlement = true;
    EXPECT_FALSE(NoteSettledWeek(history, {Prize(3, "2026-12-14 00:00:00")}, 0));
    // True means that the history changed, not that the popup is due. The week is the same, so
    // only the rank moves from 3 to 2 and the confirmation stays.
    EXPECT_TRUE(NoteSettledWeek(history, {Prize(2, "2026-12-14 00:00:00")}, 0));
    EXPECT_EQ(history.index, 2);
    EXPECT_TRUE(history.isShowSettlement);
    // An older week changes nothing.
    EXPECT_FALSE(NoteSettledWeek(history, {Prize(1, "2026-12-07 00:00:00")}, 0));
    EXPECT_EQ(history.index, 2);
}

TEST(SettledWeek, OnlyValidWeeklyPrizesWithReadableDatesCountAndTheNewestWins) {
    RankHistory history;
    // Each prize fails exactly one condition: the first is not valid, the second belongs to
    // another board, the third has a date that cannot be read.
    EXPECT_FALSE(
        NoteSettledWeek(history,
                        {Prize(1, "2026-12-14 00:00:00", false),
                         Prize(1, "2026-12-14 00:00:00", true, "bestScore"), Prize(1, "next monday")},
                        0));
    EXPECT_TRUE(history.isShowSettlement);
    // The older week comes first in the list, so taking the first valid prize would give 7 instead
    // of 4.
    ASSERT_TRUE(
        NoteSettledWeek(history, {Prize(7, "2026-12-07 00:00:00"), Prize(4, "2026-12-14 00:00:00")}, 0));
    EXPECT_EQ(history.index, 4);
}

}  // namespace
