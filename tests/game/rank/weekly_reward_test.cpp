// The weekly prize card: the countdowns, this week's place or last week's prize with its band icon, and the
// prize withdrawal with its balance check.
#include "framework/time/TimeManager.h"
#include "framework/ui/GameTips.h"
#include "game/rank/MyWeeklyRewardPanel.h"
#include "game/rank/RankExplainBorder.h"
#include "game/rank/RankPanel.h"
#include "game/rank/WeeklyRankRewardItem.h"
#include "game/rank/WeeklyRankRewardPanel.h"
#include "game/rewards/RedPacketRecord.h"
#include "platform/TrackManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"
#include "tests/game/rank/RankFixture.h"

using namespace Game;
using TarnFramework::TimeManager;

namespace {

// Drives the weekly prize card through a launched game: a test launches, opens the rank popup,
// feeds rank, prize or band replies straight into the data layer, then reads the card's labels,
// icons and recorded requests. Replies that the game asks for itself are set with Answer before
// the launch. Prize ends are set relative to TimeManager's current time, so what matters is the
// distance to now and not the date. Amounts are in fen in the replies and in yuan on the card, so
// 300 reads as 3.00元.
class WeeklyRewardTest : public RankFixture {
  protected:
    void SetUp() override {
        RankFixture::SetUp();
        // Set before any launch. Monday 00:00 is then 4 days, 12 hours and 30 seconds away, so the
        // first countdown check has half a minute of start-up time to spare before its minutes
        // would change.
        deviceTime_ = "2026-12-16T11:59:30";  // a Wednesday
    }
    // Opens the card by way of the rank popup that brings it up. The replies and the interstitial
    // wait come first, because the card is looked up just once at the end; callers assert the
    // pointer before using it.
    MyWeeklyRewardPanel* OpenCard() {
        TarnFramework::PopupManager::Instance()->Show<RankPanel>();
        AwaitNetwork();
        Wait(3.5);  // the interstitial of a later opening
        return Popup<MyWeeklyRewardPanel>();
    }
    // A claimable prize of the last week, as the server's list would bring it.
    void Prize(int rank, int cash, engine::DateTime validUntil) {
        // Rank, cash and end of validity vary, while recordDate is fixed: the claim test expects
        // exactly this date back in the withdrawal request.
        const std::string json = R"([{"rankName":"weeklyBestScore","rankIndex":)" + std::to_string(rank) +
                                 R"(,"rankValue":900,"cash":)" + std::to_string(cash) +
                                 R"(,"recordDate":"2026-12-14 00:00:00","validDay":")" + validUntil.ToIso() +
                                 R"(","isValid":1}])";
        // Goes straight to the handler, so no request is logged for the delivery itself and the
        // test picks the moment at which the prize appears.
        Data().OnGetRankRewardData(*engine::ParseJson(json));
    }
    // This week's own place, delivered the same way. Rank 0 stands for a player without a place.
    void OwnWeekly(int rank) {
        Data().OnGetRankData(*engine::ParseJson(R"({"ec":0,"mine":{"rankIndex":)" + std::to_string(rank) +
                                                R"(,"value":100}})"),
                             kWeeklyRankName, true);
    }
    // Returns the index of the active icon, or -1 when none or several are active. A check against
    // an index therefore also proves that the other icons are hidden.
    static int ShownIcon(MyWeeklyRewardPanel* card) {
        int shown = -1, count = 0;
        const auto& icons = card->rankIcons->transform()->children();
        for (std::size_t i = 0; i < icons.size(); ++i)
            if (icons[i]->gameObject()->activeSelf()) shown = static_cast<int>(i), ++count;
        return count == 1 ? shown : -1;
    }
    const std::vector<std::string>& Tips() { return TarnFramework::GameTips::Instance()->shown(); }
    static constexpr const char* kOpened =
        R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})";
};

TEST_F(WeeklyRewardTest, TheCountdownsRunToTheWeeksEndOrToTheEndOfTheClaim) {
    LaunchWithServer(kOpened);
    MyWeeklyRewardPanel* card = OpenCard();
    ASSERT_TRUE(card);
    // Wednesday 11:59:30 to Monday 00:00, minus the seconds the start-up took.
    EXPECT_EQ(card->timeLabel->text, "04天12时00分");

    // (26 * 60 + 30) * 60 + 20 is 95420 seconds: 1 day, 2 hours, 30 minutes and 20 seconds. The
    // extra 20 seconds keep the label at 30 minutes after the wait below.
    Prize(1, 500, TimeManager::Now().AddSeconds(((24 + 2) * 60 + 30) * 60 + 20));
    Wait(1.1);
    EXPECT_EQ(card->timeLabel->text, "--");
    EXPECT_EQ(card->rewardTimeLabel->text, "01天02时30分");

    // A claim that ran out while shown asks for the list again.
    const std::size_t before = Sent("getWeekRankCanWithdrawData").size();
    // The end already lies five seconds back. The count was taken before the delivery, so a
    // request sent at once and one sent on a later update both fall into it, and exactly one is
    // accepted.
    Prize(1, 500, TimeManager::Now().AddSeconds(-5));
    Wait(1.05);
    AwaitNetwork();
    EXPECT_EQ(Sent("getWeekRankCanWithdrawData").size(), before + 1);
}

TEST_F(WeeklyRewardTest, TheCardShowsThePrizeOrThisWeeksPlaceWithItsBandIcon) {
    LaunchWithServer(kOpened);
    MyWeeklyRewardPanel* card = OpenCard();
    ASSERT_TRUE(card);
    struct Case {
        int rank;
        const char *place, *prize;
        int icon;
    };
    // Ranks 5 and 2 lie in the bands 4-10 and 2-3, worth 100 and 300 fen. Rank 12 is past the last
    // band and rank 0 is no place, so both give the unranked text, a prize of 0 and icon 0. The
    // cases share one card, so each reply also has to replace what the previous one left.
    for (const Case c : {Case{5, "第5名", "1.00元", 3}, Case{2, "第2名", "3.00元", 2},
                         Case{12, "未上榜", "0元", 0}, Case{0, "未上榜", "0元", 0}}) {
        OwnWeekly(c.rank);
        EXPECT_EQ(card->rankLabel->text, c.place) << c.rank;
        EXPECT_EQ(card->rewardLabel->text, c.prize) << c.rank;
        EXPECT_EQ(ShownIcon(card), c.icon) << c.rank;
    }
    EXPECT_TRUE(card->descLabel->activeSelf());
    EXPECT_FALSE(card->getBtn->activeSelf());

    // Last week's prize takes over the card: place, amount and icon now come from the prize, and
    // the claim button replaces the description.
    Prize(3, 300, TimeManager::Now().AddDays(2));
    EXPECT_EQ(card->rankLabel->text, "第3名");
    EXPECT_EQ(card->rewardLabel->text, "3.00元");
    EXPECT_EQ(ShownIcon(card), 2);
    EXPECT_TRUE(card->preWeekRewardTip->activeSelf());
    EXPECT_TRUE(card->getBtn->activeSelf());
    EXPECT_FALSE(card->descLabel->activeSelf());
    OwnWeekly(7);  // with a prize waiting, this week's place does not replace it
    EXPECT_EQ(card->rankLabel->text, "第3名");

    // A degree beyond the icons shows the last one.
    Data().OnRankWithdrawConfig(
        *engine::ParseJson(R"({"weeklyBestScore":[{"degree":9,"startIndex":1,"endIndex":3,"cash":300}]})"));
    // Rank 3 falls into the new band 1-3, whose degree 9 has no icon of its own. The index must
    // stop at the last child; with no icon active ShownIcon would give -1 and the check would
    // fail.
    card->UpdateIcon(3);
    EXPECT_EQ(ShownIcon(card), static_cast<int>(card->rankIcons->transform()->children().size()) - 1);
}

TEST_F(WeeklyRewardTest, AClaimNeedsTheBalanceAndPaysThePrizeOutOfIt) {
    // The player data must be in place before the launch, which loads the account from it. 300 fen
    // cannot cover the prize of 500, so the first tap has to end in a tip with no request sent.
    Answer("getPlayerData", R"({"ec":0,"data":{"nickname":"我","openid":"wx-7","totalcash":300}})");
    Answer("weekRankWithdraw", R"({"ec":0,"totalpay":500,"totalcash":300,"cash":500})");
    LaunchWithServer(kOpened);
    MyWeeklyRewardPanel* card = OpenCard();
    ASSERT_TRUE(card);
    Prize(1, 500, TimeManager::Now().AddDays(2));
    Frames(1);

    Tap("btnClaim");
    AwaitNetwork();
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "当前红包余额不足!");
    EXPECT_TRUE(Sent("weekRankWithdraw").empty());

    // Raised in memory only. 800 - 500 leaves 300, which is also the total in the prepared
    // withdrawal reply, so both agree on the balance checked below.
    Data().data.totalCash = 800;
    const std::size_t asked = Sent("getWeekRankCanWithdrawData").size();
    Tap("btnClaim");
    AwaitNetwork();
    const auto sent = Sent("weekRankWithdraw");
    // Stops the test here if the claim was not sent exactly once, since the checks below index the
    // first entry.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("rankName", ""), "weeklyBestScore");
    EXPECT_EQ(sent[0].value("rankIndex", 0), 1);
    // Rank and date come from the prize record and the openid from the player data, so the request
    // names the very prize that the card shows.
    EXPECT_EQ(sent[0].value("recordDate", ""), "2026-12-14 00:00:00");
    EXPECT_EQ(sent[0].value("openid", ""), "wx-7");

    EXPECT_EQ(Data().data.totalCash, 300);
    const auto& uploads = Quillnet::QnHttpRequest::uploads();
    bool uploaded = false;
    // Other keys may have been uploaded as well, so the whole list is searched for the new
    // balance, sent as a plain value and not as a rank.
    for (const auto& u : uploads) uploaded |= u.key == "totalcash" && u.value == 300 && !u.isRank;
    EXPECT_TRUE(uploaded);
    // The prize list is asked for again after the claim; how many times is left open.
    EXPECT_GT(Sent("getWeekRankCanWithdrawData").size(), asked);
    EXPECT_TRUE(card->getCashAnim->gameObject()->activeSelf());
    EXPECT_EQ(card->getCashAnim->current(), "animation");
    bool tracked = false;
    for (const auto& e : TrackManager::events())
        tracked |= e.name == "getCash" && e.json.value("cash_situation", "") == "rank" &&
                   e.json.value("cash_lv", 0) == 1;
    EXPECT_TRUE(tracked);

    // The card's records button opens the withdrawal records, which ask for both kinds.
    Tap("btnRecord");
    AwaitNetwork();
    EXPECT_TRUE(Popup<RedPacketRecord>());
    EXPECT_EQ(Sent("weekRankWithdrawRecord").size(), 1u);
    EXPECT_EQ(Sent("withdrawRecord").size(), 1u);
}

}  // namespace

TEST_F(WeeklyRewardTest, ABalanceOfExactlyThePrizeClaimsItAndTheBalanceNeverGoesBelowZero) {
    Answer("getPlayerData", R"({"ec":0,"data":{"nickname":"我","openid":"wx-7","totalcash":500}})");
    Answer("weekRankWithdraw", R"({"ec":0,"totalpay":500,"totalcash":0,"cash":500})");
    LaunchWithServer(kOpened);
    ASSERT_TRUE(OpenCard());
    Prize(1, 500, TimeManager::Now().AddDays(2));
    Frames(1);
    // Makes sure that the balance equals the prize before the tap. Otherwise the test would not
    // touch the boundary, where 500 against 500 must still pass the check.
    ASSERT_EQ(Data().data.totalCash, 500);
    Tap("btnClaim");
    AwaitNetwork();
    EXPECT_EQ(Sent("weekRankWithdraw").size(), 1u) << "500 fen pay a prize of 500";
    EXPECT_EQ(Data().data.totalCash, 0);

    // The claim's reply comes after a smaller balance arrived: zero, not a debt.
    Prize(1, 500, TimeManager::Now().AddDays(2));
    Data().data.totalCash = 200;
    // Raises the success event directly, without a tap or a request. 200 - 500 would be -300, so
    // the balance must stop at 0, and that 0 is also what gets uploaded.
    Quillnet::QnHttpResponseEvent::onRankWithdrawSuccess.Invoke();
    EXPECT_EQ(Data().data.totalCash, 0);
    const auto& uploads = Quillnet::QnHttpRequest::uploads();
    ASSERT_FALSE(uploads.empty());
    EXPECT_EQ(uploads.back().key, "totalcash");
    EXPECT_EQ(uploads.back().value, 0);
}

TEST_F(WeeklyRewardTest, AClaimEndThatDoesNotReadIsNotAskedForAgainAndAgain) {
    LaunchWithServer(kOpened);
    MyWeeklyRewardPanel* card = OpenCard();
    ASSERT_TRUE(card);
    // "soon" cannot be read as a date, so the claim has no usable end. Treating that as an expired
    // claim would ask for the list on every update, and the same record would come back each time.
    Data().OnGetRankRewardData(*engine::ParseJson(
        R"([{"rankName":"weeklyBestScore","rankIndex":2,"cash":300,"recordDate":"2026-12-14 00:00:00",
             "validDay":"soon","isValid":1}])"));
    // Counted after the delivery, unlike in the countdown test: this is about repeated requests
    // during the next two seconds, and there must be none.
    const std::size_t before = Sent("getWeekRankCanWithdrawData").size();
    Wait(2);
    AwaitNetwork();
    EXPECT_EQ(Sent("getWeekRankCanWithdrawData").size(), before);
    EXPECT_EQ(card->rewardTimeLabel->text, "00天00时00分");
}

TEST_F(WeeklyRewardTest, TheRulesListEveryPrizeBandEvenWhenTheBandsArriveLate) {
    // The server answers without bands, so the rules open with an empty list instead of the usual
    // rows.
    Answer("getWeekRankWithdrawConfig", R"({"ec":0,"withdrawConfig":{}})");
    LaunchWithServer(kOpened);
    TarnFramework::PopupManager::Instance()->Show<RankExplainBorder>();
    Frames(2);
    auto* bands = Popup<WeeklyRankRewardPanel>();
    ASSERT_TRUE(bands);
    EXPECT_EQ(bands->scrollView->rowCount, 0);

    // The bands arrive while the list is already on screen, so it must rebuild itself without
    // being reopened.
    Data().OnRankWithdrawConfig(*engine::ParseJson(kBands));
    Frames(2);
    ASSERT_EQ(bands->scrollView->rowCount, 3);
    // A band of a single rank shows one number, a wider one its first and last rank.
    const char* ranks[] = {"1", "2-3", "4-10"};
    const char* prizes[] = {"5.00元", "3.00元", "1.00元"};
    for (int i = 0; i < 3; ++i) {
        auto* row = bands->scrollView->RowAt(i)->GetComponent<WeeklyRankRewardItem>();
        EXPECT_EQ(row->rankLabel->text, ranks[i]) << i;
        EXPECT_EQ(row->rewardLabel->text, prizes[i]) << i;
    }
}
