// Last week's settlement: a claimable prize of a newer week makes it due, the next game start shows it
// while it is valid, it reads the rank, the prize or the encouragement, and confirming it is final.
#include "app/art/RankArt.h"
#include "game/flow/GameManager.h"
#include "game/rank/RankSettlementBorder.h"
#include "tests/game/rank/RankFixture.h"

using namespace Game;

namespace {

// Follows a settlement from the prize reply to the confirmed popup. The reply writes rank and week
// into the user's rankHistory and sets isShowSettlement to false, which means due; the next game
// start shows the popup, and confirming it sets the flag to true. The popup takes its rank from
// that history and its prize from the bands the server sends, which may arrive later than the
// popup. Both history and flag are saved, so the tests also check the stored data.
class SettlementTest : public RankFixture {
  protected:
    void SetUp() override {
        RankFixture::SetUp();
        // Set before any launch, because whether a settlement is still shown depends on the
        // device's date.
        deviceTime_ = "2026-12-16T10:00:00";
    }
    // Builds a saved user whose settlement is due from the start, so the launch itself can show
    // the popup without a prize reply.
    static std::string SettledUser(int rank, const std::string& recordDate) {
        return R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true, "rankHistory": {"index": )" +
               std::to_string(rank) + R"(, "recordDate": ")" + recordDate +
               R"(", "isShowSettlement": false}})";
    }
    void StartNextGame() {
        GameManager::inst->Restart();
        Frames(2);
    }
};

TEST_F(SettlementTest, ThePopupReadsTheRankAndThePrizeOrEncourages) {
    LaunchWithServer();
    auto* popup = TarnFramework::PopupManager::Instance()->Show<RankSettlementBorder>();
    ASSERT_TRUE(popup);
    const auto& medals = app::RankArt::Get().bigMedals;
    struct Case {
        int rank;
        const char* rankText;  // null: the medal
        const char* prize;     // null: no band
        int encouragement;
    };
    // The first label goes with rank 1, the second with any other rank that has a prize, the third
    // with no prize at all. Rank 7 lies in the last band and gets 1.00元, rank 57 is outside every
    // band, and ranks of 0 or below read "1000+".
    const Case cases[] = {
        {0, "1000+", nullptr, 2},  {-4, "1000+", nullptr, 2}, {1, nullptr, "5.00元", 0},
        {3, nullptr, "3.00元", 1}, {7, "7", "1.00元", 1},     {57, "57", nullptr, 2},
    };
    for (const Case& c : cases) {
        // The same popup is filled again for every case, so Init must also hide what the previous
        // rank had switched on.
        User().rankHistory.index = c.rank;
        popup->Init();
        const bool medal = c.rankText == nullptr;
        EXPECT_EQ(popup->icon->gameObject()->activeSelf(), medal) << c.rank;
        EXPECT_EQ(popup->rankLabel->gameObject()->activeSelf(), !medal) << c.rank;
        if (medal) {
            EXPECT_EQ(popup->icon->sprite, medals[static_cast<std::size_t>(c.rank - 1)]);
        } else {
            EXPECT_EQ(popup->rankLabel->text, c.rankText);
        }
        EXPECT_EQ(popup->rewardGroup->activeSelf(), c.prize != nullptr) << c.rank;
        EXPECT_EQ(popup->noRewardLabel->activeSelf(), c.prize == nullptr) << c.rank;
        if (c.prize) {
            EXPECT_EQ(popup->rewardLabel->text, c.prize);
        }
        // Checks all three labels, so exactly one may be active in each case.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(popup->encourageLabels[static_cast<std::size_t>(i)]->activeSelf(), i == c.encouragement)
                << c.rank << " label " << i;
    }
}

TEST_F(SettlementTest, APopupOpenedBeforeThePrizeBandsArriveShowsThePrizeWhenTheyDo) {
    LaunchWithServer();
    // Replaces the bands that the launch brought with an empty table, after which no rank has a
    // prize.
    Data().OnRankWithdrawConfig(*engine::ParseJson(R"({})"));  // as at a cold start: no bands yet
    User().rankHistory.index = 2;
    auto* popup = TarnFramework::PopupManager::Instance()->Show<RankSettlementBorder>();
    ASSERT_TRUE(popup);
    popup->Init();
    EXPECT_TRUE(popup->noRewardLabel->activeSelf());

    // Init is not called again: the open popup has to refresh itself when the bands arrive. Rank 2
    // then finds its band and changes from no prize to 3.00元.
    Data().OnRankWithdrawConfig(*engine::ParseJson(kBands));
    EXPECT_TRUE(popup->rewardGroup->activeSelf());
    EXPECT_FALSE(popup->noRewardLabel->activeSelf());
    EXPECT_EQ(popup->rewardLabel->text, "3.00元");
    EXPECT_TRUE(popup->encourageLabels[1]->activeSelf());
}

TEST_F(SettlementTest, ANewerWeeksPrizeMakesItDueAtTheNextGameStartOnce) {
    LaunchWithServer();
    EXPECT_TRUE(User().rankHistory.isShowSettlement);
    // The week is newer than the default history, so the reply alone makes the settlement due.
    // Nothing is shown until the next game start.
    Data().OnGetRankRewardData(*engine::ParseJson(
        R"([{"rankName":"weeklyBestScore","rankIndex":2,"cash":300,"recordDate":"2026-12-14 00:00:00",
             "validDay":"2026-12-17 00:00:00","isValid":1}])"));
    EXPECT_EQ(User().rankHistory.index, 2);
    EXPECT_FALSE(User().rankHistory.isShowSettlement);
    EXPECT_TRUE(User().isResetWeeklyRank);
    EXPECT_EQ(StoredJson("UserGameData")["rankHistory"]["isShowSettlement"], false);  // noted at once

    StartNextGame();
    auto* popup = Popup<RankSettlementBorder>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->rewardLabel->text, "3.00元");
    Tap("btnConfirm");
    Wait(0.5);
    EXPECT_FALSE(Popup<RankSettlementBorder>());
    EXPECT_TRUE(Played("kBtn"));
    EXPECT_EQ(StoredJson("UserGameData")["rankHistory"]["isShowSettlement"], true);

    // The same list again (the next start's requests) changes nothing.
    Data().OnGetRankRewardData(*engine::ParseJson(
        R"([{"rankName":"weeklyBestScore","rankIndex":2,"cash":300,"recordDate":"2026-12-14 00:00:00",
             "validDay":"2026-12-17 00:00:00","isValid":1}])"));
    // The list names the week already in the history, so the confirmation above still holds and
    // this start shows nothing.
    StartNextGame();
    EXPECT_FALSE(Popup<RankSettlementBorder>());
}

TEST_F(SettlementTest, ItShowsForThreeDaysAfterTheWeekAndOnlyToABoundPlayer) {
    struct Case {
        // Three days are added to this to the second. 10:00:30 on the 13th lasts until 10:00:30 on
        // the 16th, half a minute after the device clock's start, while 09:59:00 ran out a minute
        // before it.
        const char* recordDate;
        bool loggedIn;
        bool shown;
    };
    // The device clock starts at 2026-12-16 10:00.
    const Case cases[] = {
        {"2026-12-13T10:00:30", true, true},
        {"2026-12-13T09:59:00", true, false},
        {"2026-12-14T00:00:00", false, false},
    };
    for (const Case& c : cases) {
        // The login state is given both in the server's answer and in the stored data, so the two
        // agree whichever is read first. The third case is within its three days and is held back
        // only by the missing id.
        Answer("getPlayerData",
               std::string(R"({"ec":0,"data":{"openid":")") + (c.loggedIn ? "wx-7" : "") + "\"}}");
        Store("QnUserData", std::string(R"({"openId":")") + (c.loggedIn ? "wx-7" : "") + "\"}");
        LaunchWithServer(SettledUser(3, c.recordDate));
        EXPECT_EQ(Popup<RankSettlementBorder>() != nullptr, c.shown) << c.recordDate << " " << c.loggedIn;
        FreshData();
    }
}

}  // namespace
