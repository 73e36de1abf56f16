// The leaderboard manager: the up/down status, the own-rank replies and the weekly reset notice, the prize
// bands, the claimable prize and the minute loop on real time.
#include "engine/Engine.h"
#include "tests/game/rank/RankFixture.h"

using namespace Game;
using engine::Json;

namespace {

class RankManagerTest : public RankFixture {
  protected:
    // An own weekly entry as the server's reply would bring it.
    void OwnWeekly(int rank, int value) {
        const std::string reply = R"({"ec":0,"mine":{"playerid":7,"rankIndex":)" + std::to_string(rank) +
                                  R"(,"value":)" + std::to_string(value) + "}}";
        Data().OnGetRankData(*engine::ParseJson(reply), kWeeklyRankName, true);
    }
    void LoggedIn(bool on) { Data().data.openId = on ? "wx-7" : ""; }
};

TEST_F(RankManagerTest, EveryValueButTheTwoOthersNamesTheWeeklyBoard) {
    EXPECT_EQ(RankManager::GetRankName(RankType::BEST_SCORE), "bestScore");
    EXPECT_EQ(RankManager::GetRankName(RankType::WITH_DRAW), "totalPay");
    for (int v : {0, 3, -1, 1000})
        EXPECT_EQ(RankManager::GetRankName(static_cast<RankType>(v)), "weeklyBestScore") << v;
}

TEST_F(RankManagerTest, TheStatusComparesTheWeeklyRankWithTheAcknowledgedOne) {
    LaunchWithServer();
    struct Case {
        int preRank, rank, value;
        bool loggedIn;
        RankStatus expected;
    };
    const Case cases[] = {
        {12, 9, 500, true, RankStatus::UP},    {12, 15, 500, true, RankStatus::DOWN},
        {12, 12, 500, true, RankStatus::NONE}, {0, 3, 500, true, RankStatus::NONE},
        {12, 9, 500, false, RankStatus::NONE}, {12, 9, 0, true, RankStatus::NONE},
    };
    for (const Case& c : cases) {
        LoggedIn(c.loggedIn);
        OwnWeekly(c.rank, c.value);
        User().preRank = c.preRank;  // as acknowledged before this reply
        EXPECT_EQ(Ranks().GetMyRankStatus(), c.expected) << c.preRank << " -> " << c.rank;
    }
}

TEST_F(RankManagerTest, OwnRankRepliesFillAnUnsetPreRankAndAnUnrankedEntryClearsIt) {
    LaunchWithServer();
    // Never ranked: an unranked entry is no news.
    User().preRank = 0;
    User().isResetWeeklyRank = false;
    OwnWeekly(0, 0);
    EXPECT_FALSE(User().isResetWeeklyRank);
    OwnWeekly(9, 300);
    EXPECT_EQ(User().preRank, 9);  // first sight of a rank
    OwnWeekly(4, 900);
    EXPECT_EQ(User().preRank, 9);  // kept until the player looks
    EXPECT_EQ(Ranks().GetMyRankStatus(), RankStatus::UP);
    Ranks().UpdatePreRank();
    EXPECT_EQ(User().preRank, 4);

    // The board was settled and started afresh: the entry is gone, and the button says so.
    User().isResetWeeklyRank = false;
    OwnWeekly(0, 0);
    EXPECT_EQ(User().preRank, 0);
    EXPECT_TRUE(User().isResetWeeklyRank);
    Ranks().UpdatePreRank();  // nothing valid to acknowledge
    EXPECT_EQ(User().preRank, 0);
    OwnWeekly(57, 0);  // a place without a score is no rank either
    Ranks().UpdatePreRank();
    EXPECT_EQ(User().preRank, 0);

    // An own entry of another board leaves the weekly one alone.
    OwnWeekly(6, 100);
    Data().OnGetRankData(*engine::ParseJson(R"({"ec":0,"mine":{"rankIndex":1,"value":5}})"), "bestScore",
                         true);
    ASSERT_TRUE(Ranks().myRank());
    EXPECT_EQ(Ranks().myRank()->index, 6);
}

TEST_F(RankManagerTest, PrizeBandsAreFoundByRank) {
    LaunchWithServer();
    struct Case {
        int rank, degree;  // 0: no band
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{4, 3}, Case{10, 3}, Case{11, 0}, Case{0, 0},
                         Case{-1, 0}}) {
        const auto* band = RankManager::GetWeeklyRankWithdrawConfig(c.rank);
        EXPECT_EQ(band ? band->degree : 0, c.degree) << c.rank;
    }
    // A table without the weekly board has no band for any rank.
    Data().OnRankWithdrawConfig(
        *engine::ParseJson(R"({"bestScore":[{"degree":1,"startIndex":1,"endIndex":50}]})"));
    for (int rank : {1, 3, 50}) EXPECT_FALSE(RankManager::GetWeeklyRankWithdrawConfig(rank)) << rank;
}

TEST_F(RankManagerTest, TheClaimablePrizeIsTheFirstValidOne) {
    LaunchWithServer();
    EXPECT_FALSE(RankManager::MyReward());
    Data().OnGetRankRewardData(*engine::ParseJson(
        R"([{"rankName":"weeklyBestScore","rankIndex":1,"cash":500,"recordDate":"2026-12-14 00:00:00","isValid":0},
            {"rankName":"weeklyBestScore","rankIndex":3,"cash":300,"recordDate":"2026-12-07 00:00:00","isValid":1}])"));
    ASSERT_TRUE(RankManager::MyReward());
    EXPECT_EQ(RankManager::MyReward()->rankIndex, 3);
}

// The loop asks only while the player is bound, keeps running meanwhile, and counts real time: a stopped game
// clock (an advert's mask) does not hold it up.
TEST_F(RankManagerTest, TheMinuteLoopAsksOnlyWhileLoggedInAndRunsOnRealTime) {
    Answer("getPlayerData", R"({"ec":0,"data":{"nickname":"我","openid":""}})");
    LaunchWithServer();
    Wait(130);
    AwaitNetwork();
    EXPECT_EQ(RankGets(kWeeklyRankName, true), 0);

    LoggedIn(true);
    app_->engine().time().timeScale = 0;
    Wait(61);
    AwaitNetwork();
    EXPECT_EQ(RankGets(kWeeklyRankName, true), 1);
    Wait(60);
    AwaitNetwork();
    EXPECT_EQ(RankGets(kWeeklyRankName, true), 2);
}

}  // namespace
