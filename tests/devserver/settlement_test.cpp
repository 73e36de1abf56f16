// The weekly settlement into prizes and the prize withdrawal.
#include "tests/devserver/DevServerFixture.h"

namespace devserver::testing {
namespace {

// Rank 1 earns 500, ranks 2 and 3 earn 200 each, and rank 4 falls outside, so a settlement of four
// ranked players creates three prizes.
constexpr const char* kBands = R"({"weeklyPrizeBands": [
  {"degree": 1, "startIndex": 1, "endIndex": 1, "cash": 500, "title": "第1名"},
  {"degree": 2, "startIndex": 2, "endIndex": 3, "cash": 200, "title": "第2-3名"}
], "prizeValidDays": 3})";

class SettlementTest : public DevServerTest {
  protected:
    // Takes the place of the base class's SetUp, so the server starts with these bands from the
    // beginning.
    void SetUp() override { Start(kBands); }

    // Four bound players with weekly scores 400, 300, 200, 100 (ranks 1 to 4) and a balance of 1000.
    void RankFour() {
        // players_[i] ends up with openid "wx-i" and rank i + 1; the tests below rely on that
        // mapping.
        for (int i = 0; i < 4; ++i) {
            const std::string openid = "wx-" + std::to_string(i);
            players_.push_back(BoundPlayer(openid));
            Admin({{"action", "setPlayer"}, {"playerid", players_.back()}, {"totalcash", 1000}});
            Call("updatePlayerData", players_.back(),
                 {{"rankInfo", PrintJson(Json{{"weeklyBestScore", 400 - 100 * i}})}});
        }
    }
    Json Prizes(std::int32_t id) { return Call("getWeekRankCanWithdrawData", id)["data"]; }
    // Sends the rank as a number and recordDate as the exact text the server gave out; the two
    // must fit the stored prize.
    Json Claim(std::int32_t id, const std::string& openid, int rank, const std::string& recordDate,
               const char* board = "weeklyBestScore") {
        return Call(
            "weekRankWithdraw", id,
            {{"openid", openid}, {"rankName", board}, {"rankIndex", rank}, {"recordDate", recordDate}});
    }

    std::vector<std::int32_t> players_;
};

TEST_F(SettlementTest, BandsAndTheWeeklyPrizeTableComeFromTheConfiguration) {
    const Json config = Call("getWeekRankWithdrawConfig", 0)["withdrawConfig"];
    // Only one board has a prize table. Index 1 below is its second band.
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config["weeklyBestScore"][1],
              Parse(R"({"degree":2,"startIndex":2,"endIndex":3,"cash":200,"title":"第2-3名"})"));
}

TEST_F(SettlementTest, TheFirstRequestOfANewWeekSettlesTheLastOne) {
    RankFour();
    // The week is still running, so nothing has been awarded yet.
    EXPECT_TRUE(Prizes(players_[0]).empty());
    SetClock("2026-12-21T00:00:05");  // Monday after the week of 2026-12-14

    // No settle action is sent: this read is what triggers the settlement. recordDate is the
    // Monday midnight that closes the week, not the time of the request, and validDay lies the
    // configured 3 days after it.
    const Json first = Prizes(players_[0]);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0], Parse(R"({"rankName":"weeklyBestScore","rankIndex":1,"rankValue":400,"cash":500,
                                  "recordDate":"2026-12-21 00:00:00","validDay":"2026-12-24 00:00:00",
                                  "isValid":1})"));
    EXPECT_EQ(Prizes(players_[2])[0]["cash"], 200);
    EXPECT_TRUE(Prizes(players_[3]).empty());  // rank 4 is outside every band
    // The new week starts empty.
    EXPECT_EQ(PlayerData(players_[0], {"weeklyBestScore"})["weeklyBestScore"], 0);
}

TEST_F(SettlementTest, SettlingOnDemandIsIdempotent) {
    RankFour();
    // Settles the week before it is over. Ranks 1 to 3 fall into a band, hence 3 prizes.
    const Json settled = Admin({{"action", "settle"}, {"week", "current"}});
    EXPECT_EQ(settled["week"], "2026-12-14");
    EXPECT_EQ(settled["prizes"], 3);
    EXPECT_EQ(settled["alreadySettled"], false);
    // 2026-12-18 is the Friday of the week that began on 2026-12-14, so a date inside a week
    // stands for the whole week.
    const Json again = Admin({{"action", "settle"}, {"week", "2026-12-18"}});
    EXPECT_EQ(again["alreadySettled"], true);
    EXPECT_EQ(again["prizes"], 0);
    // Reaching the next week does not settle that week a second time.
    SetClock("2026-12-22T10:00:00");
    // Still one prize, although this is the first request after the week changed.
    EXPECT_EQ(Prizes(players_[1]).size(), 1u);
}

TEST_F(SettlementTest, APrizeIsPaidFromTheBalanceOnce) {
    RankFour();
    const std::string recordDate = Admin({{"action", "settle"}, {"week", "current"}})["recordDate"];
    const Json paid = Claim(players_[1], "wx-1", 2, recordDate);
    ASSERT_EQ(paid["ec"], 0) << PrintJson(paid);
    // The prize is taken out of the player's own balance: 1000 - 200 leaves 800, while totalpay
    // rises from 0 to 200.
    EXPECT_EQ(paid["totalpay"], 200);
    EXPECT_EQ(paid["totalcash"], 800);

    // A claimed prize stays in the list and is only marked as no longer valid.
    EXPECT_EQ(Prizes(players_[1])[0]["isValid"], 0);
    const Json records = Call("weekRankWithdrawRecord", players_[1])["data"];
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["cash"], 200);
    EXPECT_EQ(records[0]["rankIndex"], 2);
    EXPECT_EQ(records[0]["recordDate"], recordDate);
    const Json rank = Call("rankGet", players_[1], {{"rankName", "totalPay"}, {"info", "[]"}});
    // The payment also feeds the totalPay board.
    EXPECT_EQ(rank["mine"]["value"], 200);
    EXPECT_EQ(Claim(players_[1], "wx-1", 2, recordDate)["status"], "-6");
}

TEST_F(SettlementTest, PrizeWithdrawalRefusals) {
    RankFour();
    const std::string recordDate = Admin({{"action", "settle"}, {"week", "current"}})["recordDate"];
    const auto poor = players_[2];
    // Rank 3 is worth 200, so a balance of 199 is one short and leads to -9 below.
    Admin({{"action", "setPlayer"}, {"playerid", poor}, {"totalcash", 199}});
    const auto unbound = NewPlayer();

    // -1 covers members that are missing and, in the next call, a rankIndex sent as text instead
    // of a number.
    EXPECT_EQ(Call("weekRankWithdraw", players_[0], {{"openid", "wx-0"}, {"rankIndex", 1}})["status"], "-1");
    EXPECT_EQ(Call("weekRankWithdraw", players_[0],
                   {{"openid", "wx-0"},
                    {"rankName", "weeklyBestScore"},
                    {"rankIndex", "1"},
                    {"recordDate", recordDate}})["status"],
              "-1");
    EXPECT_EQ(Claim(987654, "wx-0", 1, recordDate)["status"], "-2");
    // The openid belongs to another player. The next line shows that a player without a binding
    // cannot claim with an empty openid either.
    EXPECT_EQ(Claim(players_[0], "wx-3", 1, recordDate)["status"], "-3");
    EXPECT_EQ(Claim(unbound, "", 1, recordDate)["status"], "-3");
    // bestScore awards no prizes, which gives -5, unlike a weekly claim that matches no stored
    // prize, which gives -8.
    EXPECT_EQ(Claim(players_[0], "wx-0", 1, recordDate, "bestScore")["status"], "-5");
    EXPECT_EQ(Claim(players_[0], "wx-0", 2, recordDate)["status"], "-8");             // not that rank
    EXPECT_EQ(Claim(players_[0], "wx-0", 1, "2026-12-14 00:00:00")["status"], "-8");  // not that week
    EXPECT_EQ(Claim(players_[3], "wx-3", 4, recordDate)["status"], "-8");             // outside the bands
    EXPECT_EQ(Claim(poor, "wx-2", 3, recordDate)["status"], "-9");

    SetClock("2026-12-24T00:00:00");  // the last valid instant
    // The end of the validity period is inclusive: a claim at exactly validDay is still paid.
    EXPECT_EQ(Claim(players_[0], "wx-0", 1, recordDate)["ec"], 0);
    AdvanceDays(1);
    // One day later the same kind of claim gets -7. The unclaimed prize is now listed as invalid,
    // and the refusal leaves the balance at 1000.
    EXPECT_EQ(Claim(players_[1], "wx-1", 2, recordDate)["status"], "-7");
    EXPECT_EQ(Prizes(players_[1])[0]["isValid"], 0);
    EXPECT_EQ(PlayerData(players_[1], {"totalcash"})["totalcash"], 1000);
}

}  // namespace
}  // namespace devserver::testing
