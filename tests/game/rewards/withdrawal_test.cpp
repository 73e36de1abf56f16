// The withdrawal screen, its tiers and the record screen, in the real game without a server: the tier list
// and the replies are put in place as the server client would.
#include "game/rewards/RecoderItem.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/rewards/RedPacketItem.h"
#include "game/rewards/RedPacketRecord.h"
#include "game/rewards/RedPacketRule.h"
#include "platform/PlatformEvent.h"
#include "server/QnHttpResponseEvent.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

using namespace Game;

namespace {

// Runs the withdrawal flow in the game itself: data is stored, the game launched, tiers put into
// QnDataManager and the screen opened. Tests then edit Account() and QnDataManager directly, as a
// server reply would, and the screen picks the changes up on its one-second refresh or through an
// event. Requests are observed in the log, so a test can count them without a server; the
// LogCapture has to exist before the request is made.
class WithdrawalTest : public RewardsFixture {
  protected:
    // Tiers as the shipped devserver offers them (fen; login days, videos, level).
    static void Tiers() {
        // In order: id, fen, login days, videos, score. The second row asks for 2 login days, 10
        // videos and 2000 points before it pays 100 fen; the first asks for no videos, so its
        // button shows at once.
        Quillnet::QnDataManager::Instance()->withdrawConfigs = {
            {"1", 30, 1, 0, 0}, {"2", 100, 2, 10, 2000}, {"3", 500, 5, 13, 20000}};
    }
    // Dialogs still on show are hidden first, so that the screen goes through its opening. Call
    // Tiers() before this unless the test raises onWithdrawConfigs itself.
    RedPacketBorderUI* Open() {
        TarnFramework::PopupManager::Instance()->HideAllDialog();
        auto* screen = TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
        Wait(3.5);  // the screen's interstitial has come and gone
        return screen;
    }
    // Counts tiers from 0, whereas the comments and ids count from 1. The screen is expected to be
    // open with its items built; at() throws for an index that has none.
    RedPacketItem& Item(int index) {
        auto* screen = TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
        return *screen->packetItems.at(static_cast<std::size_t>(index));
    }
    static int Requests(const LogCapture& log, const std::string& action) {
        // The quotes around the action are part of the match, so counting withdraw leaves out
        // longer names that begin with it. The count runs from the start of the capture, not from
        // the last call.
        int n = 0;
        for (const auto& l : log.lines)
            n += l.starts_with("网络请求:") && l.find("\"action\":\"" + action + "\"") != std::string::npos;
        return n;
    }
    static RecordData Line(const RedPacketRecord& screen, std::size_t i) { return screen._recordDatas.at(i); }
};

}  // namespace

TEST_F(WithdrawalTest, ProgressCountsTheVideosSinceThePreviousTier) {
    Store("QnUserData", R"({"withdrawRecord": [0, 0, 0]})");
    LaunchRewards();
    Tiers();
    Open();
    // Worked through for 9 videos at index 1: the first 3 give 50, the other 6 of 7 add 6 / 7 x 50
    // = 42.86, so 92.86 shows as 93% and 0.9286. At index 2 with 11 videos, 1 of 3 gives 50 +
    // 16.67, shown as 67%.
    struct Case {
        int videos;
        int tier;
        const char* percent;
        float slider;
        bool button;  // otherwise the grey one
    };
    // Tier 2 needs 10 after tier 1's 0: the first 30 % (3 videos) fill half the bar.
    // Tier 3 needs 13 after tier 2's 10: c = 0 (0.3 x 3 truncated), so one video fills half.
    for (const Case c :
         {Case{2, 1, "33%", 1 / 3.f, false}, Case{3, 1, "50%", 0.5f, false},
          Case{9, 1, "93%", 0.9286f, false}, Case{10, 1, "100%", 1, true}, Case{10, 2, "0%", 0, false},
          Case{11, 2, "67%", 0.6667f, false}, Case{0, 0, "100%", 1, true}, Case{0, 1, "0%", 0, false}}) {
        Account().videoNum = c.videos;
        // Account data is changed without telling the screen, and the items are refreshed once a
        // second; a shorter wait could read the previous case's values.
        Wait(1.05);  // the next tick
        RedPacketItem& item = Item(c.tier);
        EXPECT_EQ(item.txtPercent->text, c.percent) << c.videos << " videos, tier " << c.tier;
        EXPECT_NEAR(item.adSlider->value(), c.slider, 1e-3) << c.videos << " videos, tier " << c.tier;
        EXPECT_EQ(item.btnGet->gameObject()->activeSelf(), c.button)
            << c.videos << " videos, tier " << c.tier;
        EXPECT_EQ(item.btnGray->activeSelf(), !c.button) << c.videos << " videos, tier " << c.tier;
        EXPECT_EQ(item.imgIsGetSlider->activeSelf(), c.button) << c.videos << " videos, tier " << c.tier;
    }
    EXPECT_EQ(Item(0).txtCount->text, "0.3元");
    EXPECT_EQ(Item(2).txtCount->text, "5元");

    // A withdrawn tier shows its stamp, a full bar and "100%" whatever the videos.
    Account().withdrawRecord = {0, 1, 0};
    Account().videoNum = 0;
    Wait(1.05);
    EXPECT_TRUE(Item(1).imgIsGet->activeSelf());
    EXPECT_EQ(Item(1).txtPercent->text, "100%");
    EXPECT_EQ(Item(1).adSlider->value(), 1);
    // Neither button shows, so a tier once withdrawn offers nothing to press.
    EXPECT_FALSE(Item(1).btnGet->gameObject()->activeSelf());
    EXPECT_FALSE(Item(1).btnGray->activeSelf());
    EXPECT_TRUE(Item(1).imgIsGetSlider->activeSelf());
}

TEST(RedPacketItemProgress, SpansOfNothingAndBackwardsCounts) {
    // Arguments are videos, the previous tier's need, this tier's need. Equal needs leave a span
    // of 0 that must not be divided by: the result is 100 once the need is met and 0 before.
    EXPECT_EQ(RedPacketItem::Progress(0, 0, 0), 100) << "nothing asked is done";
    EXPECT_EQ(RedPacketItem::Progress(4, 5, 5), 0) << "nothing more asked, but fewer than asked before";
    EXPECT_EQ(RedPacketItem::Progress(1, 0, 1), 100);
    // Progress does not clamp: 3 videos are 7 short of the previous tier's 10.
    // PassBorderUI::TierProgress takes the limit before the previous need and gives 0 in such a
    // case.
    EXPECT_LT(RedPacketItem::Progress(3, 10, 20), 0) << "fewer than the previous tier needed";
}

// Each refusal is removed in turn, so the next check in line can speak: videos, login days, score,
// then the missing login. A change of that order changes which tip the player sees.
TEST_F(WithdrawalTest, WithdrawRefusesInItsOrderThenLogsInThenSends) {
    LogCapture log;
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "totalScore": 100})");
    Store("QnUserData", R"({"videoNum": 2, "loginDay": 1, "withdrawRecord": [0, 0, 0]})");
    LaunchRewards(kRedConfig, R"({"tutorialStep": 1, "courseFlags": [0, 1], "totalScore": 100})");
    Tiers();
    Open();

    // The number after # counts the buttons of that name on show, not the tiers. Tier 1 shows
    // btnGet, so the first grey button belongs to tier 2; once 10 videos give tier 2 its own
    // btnGet, that one is #2.
    Tap("btnGray#1");  // tier 2: 2 of 10 videos

    EXPECT_EQ(Tips().back(), "观看红包视频次数不够");
    Account().videoNum = 10;
    Wait(1.05);
    // Videos now suffice; login days (1 of 2) and score (100 of 2000) do not: the login days speak first.
    Tap("btnGet#2");
    EXPECT_EQ(Tips().back(), "登录天数不足2天");
    Account().loginDay = 2;
    Tap("btnGet#2");
    EXPECT_EQ(Tips().back(), "最高分未达到2000分");
    User().totalScore = 2000;
    const std::size_t tips = Tips().size();
    Tap("btnGet#2");
    EXPECT_EQ(Tips().size(), tips) << "no refusal left";
    EXPECT_EQ(HostCalls("PlatformManager.login(1)"), 1) << "not logged in: the WeChat login starts";
    EXPECT_EQ(Requests(log, "withdraw"), 0) << "and nothing is queued";

    Tap("btnLoginAllow");
    Frames(2);
    EXPECT_EQ(Account().openId, "test-openid-0001");
    EXPECT_EQ(Requests(log, "bindWxOpenid"), 1);
    EXPECT_EQ(StoredJson("QnUserData")["openId"], "test-openid-0001");

    Tap("btnGet#2");
    // The count covers the whole test, so the login and this press together send one withdrawal.
    // Its degree is the tier's id, 2, not the index 1.
    EXPECT_EQ(Requests(log, "withdraw"), 1);
    EXPECT_TRUE(log.Contains(R"("action":"withdraw")") && log.Contains(R"("degree":2,"type":"cash")"));
    EXPECT_TRUE(log.Contains(R"("openid":"test-openid-0001")"));
    // The client leaves the balance to the server: 0 fen is no reason to refuse here.
    EXPECT_EQ(Account().totalCash, 0);
}

TEST_F(WithdrawalTest, AWithdrawalReplyRefreshesTheTierAndPlaysTheSuccess) {
    LogCapture log;
    Store("QnUserData",
          R"({"videoNum": 10, "loginDay": 5, "openId": "wx", "totalCash": 500, "withdrawRecord": [0, 0]})");
    LaunchRewards();
    Tiers();
    RedPacketBorderUI* screen = Open();
    const int before = Requests(log, "getPlayerData");
    // The event is raised by hand with the tier id, in place of the reply handler; no withdrawal
    // was sent. The screen answers by asking for the player data, and the stamp waits for the new
    // withdrawRecord.
    Quillnet::QnHttpResponseEvent::onWithdrawSuccess.Invoke(2);
    Frames(1);
    EXPECT_EQ(Requests(log, "getPlayerData"), before + 1) << "for the new list of withdrawn tiers";
    EXPECT_TRUE(screen->successAnim->gameObject()->activeSelf());
    EXPECT_EQ(screen->successAnim->current(), "animation");
    // The new list arrives; within a second the tier shows its stamp.
    Account().withdrawRecord = {0, 1};
    Wait(1.05);
    EXPECT_TRUE(Item(1).imgIsGet->activeSelf());
}

TEST_F(WithdrawalTest, ScreenShowsBalanceAndScoreAndKeepsUpWithTheTierList) {
    Store("QnUserData", R"({"totalCash": 1250})");
    LaunchRewards(kRedConfig, R"({"tutorialStep": 1, "courseFlags": [0, 1], "totalScore": 4321})");
    // Opened before the tiers have arrived.
    RedPacketBorderUI* screen = Open();
    EXPECT_EQ(screen->txtMoney->text, "12.50");
    EXPECT_EQ(screen->txtScore->text, "4321");
    EXPECT_EQ(Uploaded("maxlevel").back(), 4321);
    EXPECT_TRUE(screen->packetItems.empty());
    Tiers();
    Quillnet::QnDataManager::onWithdrawConfigs.Invoke();
    ASSERT_EQ(screen->packetItems.size(), 3u);
    Account().totalCash = 7;
    Wait(1.05);
    EXPECT_EQ(screen->txtMoney->text, "0.07") << "refreshed every second";

    // A shorter list later hides the tiers that are gone; the others show their new numbers.
    auto& tiers = Quillnet::QnDataManager::Instance()->withdrawConfigs;
    tiers.pop_back();
    tiers[0].cash = 50;
    Quillnet::QnDataManager::onWithdrawConfigs.Invoke();
    // Surplus items are hidden and stay in packetItems, which is why index 2 can still be read
    // with two tiers left.
    EXPECT_FALSE(screen->packetItems[2]->gameObject()->activeSelf());
    EXPECT_EQ(screen->packetItems[0]->txtCount->text, "0.5元");

    Tap("btnRule");
    Frames(2);
    EXPECT_EQ(TarnFramework::PopupManager::Instance()->Show<RedPacketRule>()->contentLabel->text,
              *GameConfigManager::Instance()->data.withdrawRule);
}

TEST_F(WithdrawalTest, RecordsMergeNewestFirstWithTheirStatusTexts) {
    Store("QnUserData", R"({"playerId": 100042, "nickname": "小明"})");
    LaunchRewards();
    Open();
    Tap("btnRecord");
    Frames(2);
    auto* screen = TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
    EXPECT_EQ(screen->nickName->text, "小明");
    EXPECT_EQ(screen->playerId->text, "100042");
    EXPECT_EQ(screen->pid->text, "000");

    auto& server = *Quillnet::QnDataManager::Instance();
    // Second comes the status, fourth the fen, last the time that decides the order. Status 7 lies
    // outside the known states 0 to 6 and must show as an empty text.
    server.withdrawRecords = {{1, 4, "", 30, 0, "2026-12-20 10:00:00"},
                              {2, 7, "", 100, 0, "2026-12-22 09:30:00"},
                              {3, 0, "", 250, 0, "2026-12-19 23:59:59"}};
    server.rankWithdrawRecords = {{9, 6, "weeklyBestScore", 1, 500, "2026-12-21", "2026-12-21 08:00:00"}};
    Quillnet::QnDataManager::onWithdrawRecords.Invoke();
    Frames(2);
    EXPECT_EQ(screen->content->transform()->childCount(), 0) << "the lines wait for both lists";
    Quillnet::QnDataManager::onRankWithdrawRecords.Invoke();
    Frames(2);
    ASSERT_EQ(screen->content->transform()->childCount(), 4);
    struct Expected {
        const char* cash;
        const char* status;
        bool weekly;
    };
    // Sorted by time the days run 22, 21, 20, 19, which puts the weekly reward second although it
    // comes from the other list. Amounts keep two decimals here, unlike the 0.3元 of a tier.
    const Expected expected[] = {{"1.00元", "", false},
                                 {"5.00元", "未实名", true},
                                 {"0.30元", "支付完成", false},
                                 {"2.50元", "审核中", false}};
    for (int i = 0; i < 4; ++i) {
        auto* line = screen->content->transform()->GetChild(i)->gameObject()->GetComponent<RecoderItem>();
        EXPECT_EQ(line->txtCash->text, expected[i].cash) << i;
        EXPECT_EQ(line->txtStatus->text, expected[i].status) << i;
        EXPECT_EQ(line->weeklyTag->activeSelf(), expected[i].weekly) << i;
    }
    EXPECT_EQ(
        screen->content->transform()->GetChild(0)->gameObject()->GetComponent<RecoderItem>()->txtTime->text,
        "2026-12-22 09:30:00");

    // Opened again with one reply that never comes: the last lines stay.
    screen->ClickClose();
    Wait(0.5);
    Tap("btnRecord");
    // Each opening waits for both replies again, so one event alone neither clears nor rebuilds
    // the lines.
    Quillnet::QnDataManager::onWithdrawRecords.Invoke();
    Wait(2);
    EXPECT_EQ(screen->content->transform()->childCount(), 4);
}

TEST(RecoderItemStatus, EveryKnownStateAndTheRest) {
    const char* texts[] = {"审核中",   "人工审核通过", "人工审核失败", "支付中",
                           "支付完成", "支付失败",     "未实名"};
    for (int s = 0; s < 7; ++s) EXPECT_EQ(RecoderItem::StatusText(s), texts[s]);
    EXPECT_EQ(RecoderItem::StatusText(7), "");
    EXPECT_EQ(RecoderItem::StatusText(-1), "");
}

TEST_F(WithdrawalTest, ATierIdThatIsNotANumberSendsNoWithdrawal) {
    LogCapture log;
    Store("QnUserData", R"({"videoNum": 10, "loginDay": 5, "openId": "wx", "withdrawRecord": [0]})");
    LaunchRewards();
    Tiers();
    Open();
    auto& tiers = Quillnet::QnDataManager::Instance()->withdrawConfigs;
    tiers.resize(1);
    // The whole id has to be a number that fits an int: trailing letters, no digits, emptiness, a
    // leading space and 99999999999, which exceeds 2147483647, are refused. std::stoi would accept
    // 2a and the leading space.
    for (const char* id : {"2a", "x", "", " 1", "99999999999"}) {
        tiers[0].id = id;
        Quillnet::QnDataManager::onWithdrawConfigs.Invoke();
        Tap("btnGet#1");
        EXPECT_EQ(Requests(log, "withdraw"), 0) << '"' << id << '"';
        EXPECT_TRUE(log.Contains(std::string("tier id \"") + id + "\" is not a number")) << '"' << id << '"';
    }
    // Still the first row, now with id 4: the degree sent follows the id. The count of 1 also
    // confirms that the refused ids left no request behind.
    tiers[0].id = "4";
    Quillnet::QnDataManager::onWithdrawConfigs.Invoke();
    Tap("btnGet#1");
    EXPECT_EQ(Requests(log, "withdraw"), 1);
    EXPECT_TRUE(log.Contains(R"("degree":4,"type":"cash")"));
}

TEST_F(WithdrawalTest, ASecondPressWhileTheWithdrawalIsOnItsWaySendsNothing) {
    LoopbackServer server;
    // An actual answer is needed here, since the block on further presses lasts until the reply is
    // in.
    server.SetHandler([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ec":0})", "application/json");
    });
    Setting("QnServerSetting",
            R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + server.Url("/game") + R"("}]})");
    LogCapture log;
    Store("QnUserData", R"({"videoNum": 10, "loginDay": 5, "openId": "wx", "withdrawRecord": [0, 0, 0]})");
    LaunchRewards();
    Step({{"awaitNetwork", 5}});
    Tiers();
    Open();
    // GetCash is called directly, twice with no frame between, so the second press meets the first
    // request still on its way.
    Item(0).GetCash();
    Item(0).GetCash();
    EXPECT_EQ(Requests(log, "withdraw"), 1);
    Step({{"awaitNetwork", 5}});
    Item(0).GetCash();
    EXPECT_EQ(Requests(log, "withdraw"), 2) << "once the reply is in, a press sends again";
}

TEST_F(WithdrawalTest, ALoginAnsweredWithoutAnIdBindsNothing) {
    LogCapture log;
    Store("QnUserData", R"({"videoNum": 10, "loginDay": 5, "withdrawRecord": [0, 0, 0]})");
    LaunchRewards();
    Tiers();
    Open();
    Tap("btnGet#1");
    // The host answers the login without an id (cancelled, or failed on its side).
    Step({{"hostMessage",
           {{"object", "PlatformManager"}, {"method", "OnLogin"}, {"arg", R"({"type":1,"id":""})"}}}});
    Frames(2);
    EXPECT_TRUE(log.Contains("login answered without an id"));
    // An openId that stays empty keeps the player counted as not logged in, so a press on a
    // reached tier leads to the login and not to a withdrawal.
    EXPECT_EQ(Account().openId, "");
    EXPECT_EQ(Requests(log, "bindWxOpenid"), 0);
}

TEST_F(WithdrawalTest, RecordsAreBuiltAfreshAtEachOpeningWithUnreadableTimesLast) {
    LaunchRewards();
    Open();
    auto& server = *Quillnet::QnDataManager::Instance();
    auto* screen = TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
    Frames(2);
    Quillnet::QnDataManager::onWithdrawRecords.Invoke();
    Quillnet::QnDataManager::onRankWithdrawRecords.Invoke();
    Frames(2);
    EXPECT_EQ(screen->content->transform()->childCount(), 0);
    EXPECT_TRUE(screen->emptyTip->activeSelf()) << "no records yet";

    // The first time cannot be read as a date, so its line goes last; the others run newest first,
    // 20 then 15 December, across both lists.
    server.withdrawRecords = {{1, 4, "", 30, 0, "some day"}, {2, 4, "", 100, 0, "2026-12-20 10:00:00"}};
    server.rankWithdrawRecords = {{9, 4, "weeklyBestScore", 1, 500, "2026-12-14", "2026-12-15 08:00:00"}};
    // The second round shows that old lines are replaced: appending would give 6 instead of 3.
    for (int opening = 0; opening < 2; ++opening) {
        screen->ClickClose();
        Wait(0.5);
        screen = TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
        Frames(2);
        Quillnet::QnDataManager::onWithdrawRecords.Invoke();
        Quillnet::QnDataManager::onRankWithdrawRecords.Invoke();
        Frames(2);
        ASSERT_EQ(screen->content->transform()->childCount(), 3) << "opening " << opening;
        EXPECT_FALSE(screen->emptyTip->activeSelf());
        const char* cash[] = {"1.00元", "5.00元", "0.30元"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen->content->transform()
                          ->GetChild(i)
                          ->gameObject()
                          ->GetComponent<RecoderItem>()
                          ->txtCash->text,
                      cash[i])
                << "opening " << opening << " line " << i;
    }
}
