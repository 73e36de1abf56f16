// The envelope popups and the envelope button, driven through the real game: taps, the simulated host's
// rewarded videos, the store.
#include <climits>
#include <optional>

#include "framework/time/TimeManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/CashLedger.h"
#include "game/rewards/RedEnvelopeBorder.h"
#include "game/rewards/RedEnvelopeBorderForFirst.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "game/rewards/UIOnlineRedPopup.h"
#include "game/rewards/UIStartRedPopup.h"
#include "platform/AdManager.h"
#include "server/responses/AccountResponses.h"
#include "server/responses/WithdrawResponses.h"
#include "tests/game/rewards/RewardsFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game;

namespace {

// Plays the envelope popups as a user would: launch, tap, let the simulated video run, then check
// the balance, the uploads, the tracking events and the stored data. LaunchRewards puts the clock
// on a fixed morning that advances with the simulated frames, so cooldowns can be waited out. What
// a test stores has to be there before the launch, and a LogCapture is created before it as well.
// The start envelope opens by itself for the default player, so tests of other envelopes close all
// popups first. CashLedgerTest builds on this fixture for credits that the server has not
// confirmed.
class EnvelopeTest : public RewardsFixture {
  protected:
    int VideoEvents(const LogCapture& log) {
        int n = 0;
        // Counts log lines that hold the event's text; each match adds 1. Only lines written while
        // the capture exists can be found.
        for (const auto& l : log.lines) n += l.find("\"event\":\"videonum\"") != std::string::npos;
        return n;
    }
    RedEnvelopeBorderForFirst* OfferNewUser() {
        // Closes whatever is open, such as the start envelope after a launch, so that a tap on
        // btnClaim reaches the new popup.
        TarnFramework::PopupManager::Instance()->HideAllDialog();
        // Null when the offer is not made, which the tests of the switch and of the plain edition
        // rely on.
        auto* popup = RedEnvelopeBorderForFirst::Offer();
        Wait(0.5);
        return popup;
    }
};

}  // namespace

// Follows one claim of 17 fen through each place it must reach: balance, video count, sound,
// cooldown, upload, events and store.
TEST_F(EnvelopeTest, StartEnvelopePaysAfterItsVideoWithEveryCreditingStep) {
    LogCapture log;
    LaunchRewards();
    ASSERT_TRUE(Showing("UIStartRedPopup")) << "a fresh game of a veteran opens the start envelope";
    EXPECT_EQ(engine::GameObject::Find("amount")->GetComponent<engine::Text>()->text, "0.17元");
    EXPECT_FALSE(Active("btnClose")) << "the decline control waits a second";
    Wait(1.1);
    EXPECT_TRUE(Active("btnClose"));

    // Taken before the tap, as the reference for the cooldown. The video lies between the press
    // and the credit, which is why the check below allows 3 seconds around 300.
    const engine::DateTime pressed = app_->engine().DeviceNow();
    Tap("btnClaim");
    EXPECT_EQ(Videos("StartRed"), 1);
    EXPECT_EQ(Account().totalCash, 0) << "nothing before the video has been watched";
    WatchVideo();

    EXPECT_EQ(Account().totalCash, 17);
    EXPECT_EQ(Account().videoNum, 1);
    EXPECT_TRUE(Played("kGetRed"));
    EXPECT_NEAR(pressed.SecondsUntil(User().startRedCdEnd), 300, 3)
        << "device time of the claim + startRedCd";
    // The upload carries the new total and not the credited amount; the two are the same here
    // because the balance started at 0.
    EXPECT_EQ(Uploaded("totalcash"), std::vector<engine::Json>{17}) << "the whole balance, once";
    EXPECT_EQ(VideoEvents(log), 1);
    const auto cash = Reports("getCash");
    ASSERT_EQ(cash.size(), 1u);
    // This envelope reports yuan, 17 fen as 0.17, while the new user's envelope reports fen.
    EXPECT_EQ(cash[0].json["red_value"].get<double>(), 0.17);
    EXPECT_EQ(cash[0].json["red_type"], "game");
    EXPECT_EQ(CurrentCash(), std::vector<double>{0.17});
    EXPECT_FALSE(Showing("UIStartRedPopup"));
    // Stored at once, as a kill right now would find it.
    EXPECT_EQ(StoredJson("QnUserData")["totalCash"], 17);
    EXPECT_EQ(StoredJson("QnUserData")["videoNum"], 1);
    // An unset time is stored as a date in year 0001, so any other beginning shows that the
    // cooldown was saved too.
    EXPECT_FALSE(StoredJson("UserGameData")["startRedCdEnd"].get<std::string>().starts_with("0001"));
}

TEST_F(EnvelopeTest, StartEnvelopeComesBackUntilClaimedAndNotOverASavedGame) {
    LaunchRewards();
    ASSERT_TRUE(Showing("UIStartRedPopup"));
    Wait(1.1);
    Tap("btnClose");
    Wait(0.5);
    EXPECT_FALSE(Showing("UIStartRedPopup"));
    EXPECT_EQ(Account().totalCash, 0) << "declining changes nothing";

    // No cooldown was started by the decline, so the next start may offer the envelope straight
    // away.
    GameManager::inst->Restart();
    Frames(2);
    ASSERT_TRUE(Showing("UIStartRedPopup")) << "a declined envelope is offered at the next start";
    Tap("btnClaim");
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 17);
    GameManager::inst->Restart();
    Frames(2);
    EXPECT_FALSE(Showing("UIStartRedPopup")) << "the cooldown runs";
    // One second more than the 300 of startRedCd. The clock runs with the simulated frames, so
    // this costs no real time.
    Wait(301);
    GameManager::inst->Restart();
    Frames(2);
    EXPECT_TRUE(Showing("UIStartRedPopup")) << "and ends after startRedCd";

    // A game in progress resumes without the envelope.
    FreshData();
    // Stored before the launch, so the game finds a board to resume and does not start a fresh
    // one.
    Store("GameSaveData", SavedGame({0, 1}, {1, 2, 3}));
    LaunchRewards();
    EXPECT_FALSE(Showing("UIStartRedPopup"));
}

TEST_F(EnvelopeTest, AVideoNotWatchedToTheEndPaysNothingAndTheOfferStays) {
    LogCapture log;
    LaunchRewards();
    // Both outcomes run on the same open popup, so after a failed video its claim button has to
    // work again. The final watched video depends on that as well.
    for (const char* outcome : {"skip", "fail"}) {
        HostSet(std::string(R"({"video": ")") + outcome + "\"}");
        Tap("btnClaim");
        WatchVideo();
        EXPECT_TRUE(Showing("UIStartRedPopup")) << outcome;
        EXPECT_EQ(Account().totalCash, 0) << outcome;
        EXPECT_EQ(Account().videoNum, 0) << outcome;
        // A default DateTime means that no cooldown was set, so the offer is not used up by a
        // failed video.
        EXPECT_EQ(User().startRedCdEnd, engine::DateTime{}) << outcome;
        EXPECT_TRUE(Uploaded("totalcash").empty()) << outcome;
        EXPECT_EQ(VideoEvents(log), 0) << outcome;
        EXPECT_TRUE(Reports("getCash").empty()) << outcome;
    }
    HostSet(R"({"video": "watch"})");
    Tap("btnClaim");
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 17) << "a watched video after a skipped one pays";
}

TEST_F(EnvelopeTest, ClaimPressedTwiceOrRewardReportedTwicePaysOnce) {
    LaunchRewards();
    ASSERT_TRUE(Showing("UIStartRedPopup"));
    auto* popup = TarnFramework::PopupManager::Instance()->Show<UIStartRedPopup>();
    Tap("btnClaim");
    // The second press comes while the first video is pending and must not lead to a second
    // credit.
    Tap("btnClaim");
    WatchVideo();
    // The host reports the reward once more, late.
    Step({{"hostMessage", {{"object", "AdManager"}, {"method", "OnAdShowEnd"}, {"arg", "Video"}}}});
    Frames(2);
    EXPECT_EQ(Account().totalCash, 17);
    EXPECT_EQ(Account().videoNum, 1);
    EXPECT_EQ(Uploaded("totalcash").size(), 1u);

    // A press while the paid popup is still closing asks for no new video.
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    Wait(3.5);  // the host's video has closed
    // Opened directly, so the cooldown of the first claim does not stand in the way as it would at
    // a game start.
    popup = TarnFramework::PopupManager::Instance()->Show<UIStartRedPopup>();
    popup->Init();
    Frames(1);
    popup->OnClickGetBtn();
    // Called right after the click with no frame in between, so the credit is made at once, 17 +
    // 17 = 34, and the popup has had no time to close before the next press.
    AdManager::Instance()->OnAdShowEnd("Video");  // the host reports it watched
    EXPECT_EQ(Account().totalCash, 34);
    const int videos = Videos("StartRed");
    popup->OnClickGetBtn();
    EXPECT_EQ(Videos("StartRed"), videos);
}

TEST_F(EnvelopeTest, NewUserEnvelopeLabelsAndItsThreeClaims) {
    LogCapture log;
    LaunchRewards();
    auto* popup = OfferNewUser();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->amountLabel->text, "1.88元");
    // 30 fen reads as 0.3 and not 0.30, while 188 keeps both decimals.
    EXPECT_EQ(popup->normalLabel->text, "只领0.3元");

    // Video claim: counts the video, reports fen and "NuserRed", no balance property.
    Tap("btnClaim");
    EXPECT_EQ(Videos("NuserRedMax"), 1);
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 188);
    EXPECT_EQ(Account().videoNum, 1);
    EXPECT_EQ(VideoEvents(log), 1);
    ASSERT_EQ(Reports("getCash").size(), 1u);
    // The amount goes out in fen here, 188 and not 1.88.
    EXPECT_EQ(Reports("getCash")[0].json["red_value"], 188);
    EXPECT_EQ(Reports("getCash")[0].json["red_type"], "NuserRed");
    EXPECT_TRUE(CurrentCash().empty());
    EXPECT_FALSE(Showing("RedEnvelopeBorderForFirst"));

    // Plain claim: no video at all.
    OfferNewUser();
    Tap("btnNormal");
    // The second tap must not pay again: 188 + 30 = 218, where a double payment would give 248.
    Tap("btnNormal");
    EXPECT_EQ(Account().totalCash, 218) << "paid once, without a video";
    EXPECT_EQ(Account().videoNum, 1);
    EXPECT_EQ(VideoEvents(log), 1);
    EXPECT_EQ(Reports("getCash").back().json["red_value"], 30);
    EXPECT_EQ(Uploaded("totalcash"), (std::vector<engine::Json>{188, 218}));

    // Fixed claim: 200, uploaded, nothing reported.
    popup = OfferNewUser();
    // Pays 200 on top of 218. The report count stays at the two from the claims before.
    popup->Get();
    EXPECT_EQ(Account().totalCash, 418);
    EXPECT_EQ(Uploaded("totalcash").back(), 418);
    EXPECT_EQ(Reports("getCash").size(), 2u);

    // 200 fen shows without decimals; switched off, nothing opens.
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    // Changed in the live configuration, so the next offer must read the amount anew.
    GameConfigManager::Instance()->data.redConfig.nuserRedAmount = 200;
    EXPECT_EQ(OfferNewUser()->amountLabel->text, "2元");
    GameConfigManager::Instance()->data.redConfig.nuserRedSwitch = false;
    EXPECT_EQ(OfferNewUser(), nullptr);
}

TEST_F(EnvelopeTest, EnvelopeButtonFollowsCooldownAndDailyLimit) {
    LaunchRewards();
    // The start envelope lies over the game screen after the launch and would be in the way of the
    // button.
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    RedEnvelope* button = EnvelopeButton();
    ASSERT_TRUE(button);
    Frames(1);
    EXPECT_TRUE(button->sgHint->activeSelf());
    EXPECT_EQ(button->btnRedEnvelope->look, engine::Look::Normal);
    EXPECT_FALSE(button->countDown->gameObject()->activeSelf());

    Tap("redEnvelope");
    ASSERT_TRUE(Showing("UIOnlineRedPopup"));
    EXPECT_EQ(engine::GameObject::Find("amount")->GetComponent<engine::Text>()->text, "0.09元");
    Tap("btnClaim");
    EXPECT_EQ(Videos("OnlineRed"), 1);
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 9);
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 1);
    EXPECT_FALSE(Showing("UIOnlineRedPopup"));
    // Grey with the countdown the moment the popup has closed.
    EXPECT_EQ(button->btnRedEnvelope->look, engine::Look::Grey);
    EXPECT_FALSE(button->sgHint->activeSelf());
    ASSERT_TRUE(button->countDown->gameObject()->activeSelf());
    // The label starts with the seconds left. Four seconds of tolerance cover the time between the
    // credit and this check.
    EXPECT_NEAR(std::stoi(button->countDown->text), 180, 4);

    Tap("redEnvelope");
    EXPECT_EQ(Tips().back(), "冷却中，先玩会游戏吧~");
    // Just past the 180 seconds of onlineRedCd. Nothing is tapped meanwhile, so the button has to
    // refresh itself.
    Wait(181);
    EXPECT_EQ(button->btnRedEnvelope->look, engine::Look::Normal) << "bright again by itself";

    Tap("redEnvelope");

    Tap("btnClaim");
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 18);
    // Lets the second cooldown run out as well, so that the daily limit of two is the one reason
    // left for the grey button.
    Wait(181);
    // Two claims today: grey, but without a countdown.
    EXPECT_EQ(button->btnRedEnvelope->look, engine::Look::Grey);
    EXPECT_FALSE(button->countDown->gameObject()->activeSelf());
    Tap("redEnvelope");
    EXPECT_EQ(Tips().back(), "今日已达领取上限！");
    EXPECT_FALSE(Showing("UIOnlineRedPopup"));

    // Just past midnight.
    SetClock(TarnFramework::TimeManager::Now().Date().AddDays(1).AddSeconds(1));
    Wait(1.1);
    EXPECT_EQ(button->btnRedEnvelope->look, engine::Look::Normal);

    // Before the lesson is done the button only tips.
    User().tutorialStep = -1;
    Tap("redEnvelope");
    EXPECT_EQ(Tips().back(), "请先完成引导！");
    EXPECT_FALSE(Showing("UIOnlineRedPopup"));
}

TEST_F(EnvelopeTest, OlderEnvelopeCountsAtOnceUploadsLaterAndCoolsDownOnClose) {
    LogCapture log;
    Store("QnUserData", R"({"totalCash": 0})");
    LaunchRewards();
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    RedEnvelopeConfig& bands = RedEnvelopeConfigService::Instance()->config;
    // With 25 and 26 as limits the draw comes out at exactly 25, which makes the credit below
    // predictable.
    bands.minB = 25, bands.maxB = 26;  // the empty balance draws band B: 25
    bands.percentC = 0;
    bands.redPacCoolDown = 90;
    auto* popup = TarnFramework::PopupManager::Instance()->Show<RedEnvelopeBorder>();
    // False opens it as an online envelope, which counts towards the day's claims and sets the
    // online cooldown; true makes it a start envelope.
    popup->Init(false);
    EXPECT_EQ(popup->txtTitle->text, "在线红包");
    EXPECT_FALSE(popup->btnClose->activeSelf());
    Wait(1.1);
    EXPECT_TRUE(popup->btnClose->activeSelf());

    Tap("btnClaim");
    EXPECT_EQ(Videos("RedEnvelope"), 1);
    // Long enough for the one-second video and the credit, yet short of the delayed upload, so the
    // state between the two can be checked.
    Wait(2.2);  // watched; the popup closes as the reward arrives
    EXPECT_TRUE(RedEnvelopeBorder::isGet);
    EXPECT_EQ(Account().totalCash, 25);
    EXPECT_EQ(Account().videoNum, 1);
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 1);
    EXPECT_TRUE(Uploaded("totalcash").empty()) << "the upload waits a second";
    // Brings the total to 3.7 seconds, past the upload delay. The start-envelope variant of this
    // test waits that long in one go.
    Wait(1.5);
    EXPECT_EQ(Uploaded("totalcash"), std::vector<engine::Json>{25});
    EXPECT_EQ(CurrentCash(), std::vector<double>{0.25});
    EXPECT_EQ(VideoEvents(log), 1);
    // Measured with the service clock from the close of the popup, whereas the start envelope's
    // cooldown counts from the claim in device time.
    EXPECT_NEAR(TarnFramework::TimeManager::Now().SecondsUntil(User().onlineRedPackTimeEnd), 90, 3)
        << "service time of the close + redPacCoolDown";
}

TEST_F(EnvelopeTest, AnEmptyTablePaysZeroAndStillTakesTheSteps) {
    LogCapture log;
    // The single row has weight 0, so no row can be drawn and the amount is 0. The claim still
    // counts the video, uploads, reports and starts the cooldown, so the envelope cannot be opened
    // over and over.
    LaunchRewards(
        R"({"startRedSwitch": true, "startRedCd": 300, "startRedAmountConfigs": [{"min": 5, "max": 9, "weight": 0}]})");
    ASSERT_TRUE(Showing("UIStartRedPopup"));
    Tap("btnClaim");
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 0);
    EXPECT_EQ(Account().videoNum, 1);
    EXPECT_EQ(Uploaded("totalcash"), std::vector<engine::Json>{0});
    EXPECT_EQ(VideoEvents(log), 1);
    ASSERT_EQ(Reports("getCash").size(), 1u);
    EXPECT_EQ(Reports("getCash")[0].json["red_value"], 0);
    EXPECT_GT(User().startRedCdEnd, engine::DateTime{});

    // No rows at all: the headline has no amount to promise.
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    // Not even a row with weight 0 is left, so the headline falls back to a text without a figure.
    GameConfigManager::Instance()->data.redConfig.startRedAmountConfigs = {};
    auto* popup = TarnFramework::PopupManager::Instance()->Show<UIStartRedPopup>();
    popup->Init();
    EXPECT_EQ(popup->amountMaxLabel->text, "现金红包");
}

TEST_F(EnvelopeTest, TheBalanceStopsAtTheThirtyTwoBitLimitAndSaysSo) {
    LogCapture log;
    // 2147483640 + 17 is 10 more than a signed 32-bit value can hold. 7 fen fit and 10 are
    // dropped; without the limit the sum would overflow.
    Store("QnUserData", R"({"totalCash": 2147483640})");
    LaunchRewards();
    Tap("btnClaim");
    WatchVideo();
    EXPECT_EQ(Account().totalCash, INT_MAX);
    EXPECT_TRUE(log.Contains("10 of 17 fen not credited"));
    EXPECT_EQ(Uploaded("totalcash"), std::vector<engine::Json>{INT_MAX});
    // 7 fen as yuan, so the report matches the balance and not the 17 that were drawn.
    EXPECT_EQ(Reports("getCash")[0].json["red_value"].get<double>(), 0.07) << "what was credited";
}

TEST_F(EnvelopeTest, ANegativeAmountFromABadTablePaysNothing) {
    LogCapture log;
    Store("QnUserData", R"({"totalCash": 100})");
    // Minimum and maximum are both -50, so the draw is certain to be negative. It counts as 0: the
    // balance of 100 is uploaded unchanged and the report says 0.
    LaunchRewards(
        R"({"startRedSwitch": true, "startRedCd": 300, "startRedAmountConfigs": [{"min": -50, "max": -50, "weight": 1}]})");
    ASSERT_TRUE(Showing("UIStartRedPopup"));
    Tap("btnClaim");
    WatchVideo();
    EXPECT_EQ(Account().totalCash, 100) << "a credit never takes money away";
    EXPECT_TRUE(log.Contains("a negative amount (-50 fen) pays nothing"));
    EXPECT_EQ(Uploaded("totalcash"), std::vector<engine::Json>{100});
    EXPECT_EQ(Reports("getCash")[0].json["red_value"], 0);
}

TEST_F(EnvelopeTest, TheOlderEnvelopeAsAStartEnvelopeLeavesTheOnlineClaimsAlone) {
    LaunchRewards();
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    RedEnvelopeConfig& bands = RedEnvelopeConfigService::Instance()->config;
    bands.minB = 25, bands.maxB = 26;
    bands.percentC = 0;
    bands.redPacCoolDown = 90;
    auto* popup = TarnFramework::PopupManager::Instance()->Show<RedEnvelopeBorder>();
    // Opened as a start envelope, with the same bands and cooldown as in the online test. The
    // amount is credited and uploaded alike; the online count and cooldown must stay untouched.
    popup->Init(true);
    EXPECT_EQ(popup->txtTitle->text, "开局红包");
    Tap("btnClaim");
    Wait(3.7);  // watched, closed and uploaded
    EXPECT_EQ(Account().totalCash, 25);
    EXPECT_EQ(Uploaded("totalcash"), std::vector<engine::Json>{25});
    EXPECT_EQ(UserGameDataManager::Instance()->OnlineRedPackCount(), 0)
        << "not one of today's online envelopes";
    EXPECT_EQ(User().onlineRedPackTimeEnd, engine::DateTime{}) << "and no online cooldown on its close";
}

namespace {

// The server's balance wins, except over credits it has not confirmed yet: each case claims the 17 fen
// start envelope on a balance of 100 (a note of 100 + 17), then a reply comes.
class CashLedgerTest : public EnvelopeTest {
  protected:
    // Leaves an open note with base 100 and 17 pending. The player id is stored before the launch,
    // so the note is made under that account.
    void ClaimOn(int32_t playerId) {
        Store("QnUserData", R"({"totalCash": 100, "playerId": )" + std::to_string(playerId) + "}");
        LaunchRewards();
        Tap("btnClaim");
        WatchVideo();
        ASSERT_EQ(Account().totalCash, 117);
    }
    // A player-data reply as the server client reads it (it takes the members, then tells the listeners).
    static void PlayerData(const std::string& data) {
        // Wraps the members in a successful reply and runs the real response class on it, so
        // reading and settling happen as in the game but without a request.
        Quillnet::GetPlayerDataResponse().OnSuccess(*engine::ParseJson(R"({"ec":0,"data":)" + data + "}"));
    }
    // The saved copy of the note, empty when there is none. The tests compare it with the ledger's
    // own note, since the two must agree after a restart.
    std::optional<std::string> StoredNote() {
        return app_->engine().saveStore()->GetPref(CashLedger::kPrefKey);
    }
};

}  // namespace

// A reply is weighed against the note of 100 + 17. A total of 117 confirms the credit and closes
// the note. 100 means the credit did not arrive, so 17 is added again, 117 is uploaded and the
// note stays open until a later reply confirms it. Any other total, such as 60, is taken as it is.
TEST_F(CashLedgerTest, TheNextPlayerDataReplySettlesTheUnconfirmedCredits) {
    struct Case {
        const char* what;
        int32_t storedPlayer;               // the account of the credit (0: not logged in yet)
        int32_t replyPlayer;                // the account when the reply comes
        int32_t withdrawnTo;                // a withdrawal reply first, with this balance (-1: none)
        const char* reply;                  // the reply's "data"
        int32_t balance;                    // afterwards
        std::vector<engine::Json> uploads;  // "totalcash" after the credit's own upload of 117
        bool open;                          // the note is still open
    };
    const Case cases[] = {
        {"the credited total confirms it", 7, 7, -1, R"({"totalcash": 117})", 117, {}, false},
        {"the balance from before: the upload was lost", 7, 7, -1, R"({"totalcash": 100})", 117, {117}, true},
        {"another figure is the server's word", 7, 7, -1, R"({"totalcash": 60})", 60, {}, false},
        {"a reply without a readable total settles nothing",
         7,
         7,
         -1,
         R"({"nickname": "x", "totalcash": "lots"})",
         117,
         {},
         true},
        {"another account keeps its own balance", 7, 8, -1, R"({"totalcash": 100})", 100, {}, false},
        {"credits before the first login go to the account logged into",
         0,
         7,
         -1,
         R"({"totalcash": 100})",
         117,
         {117},
         true},
        {"a withdrawal of the credit's size is not undone",
         7,
         7,
         100,
         R"({"totalcash": 100})",
         100,
         {},
         false},
    };
    for (const Case& c : cases) {
        ClaimOn(c.storedPlayer);
        // Changed after the claim, so the note still carries the earlier account. Id 0 passes its
        // note on to the account logged into; a note of player 7 is not applied to player 8.
        Account().playerId = c.replyPlayer;
        // The withdrawal must come before the player data. It takes 117 down to 100, which equals
        // the note's base, and without closing the note the reply would look like a lost upload
        // and pay 17 again.
        if (c.withdrawnTo >= 0)
            Quillnet::WithdrawResponse(1).OnSuccess(
                {{"ec", 0}, {"totalcash", c.withdrawnTo}, {"totalpay", 117 - c.withdrawnTo}});
        PlayerData(c.reply);
        EXPECT_EQ(Account().totalCash, c.balance) << c.what;
        // The claim itself has uploaded 117 once, so each case lists just what the reply adds.
        std::vector<engine::Json> expected{117};
        expected.insert(expected.end(), c.uploads.begin(), c.uploads.end());
        EXPECT_EQ(Uploaded("totalcash"), expected) << c.what;
        EXPECT_EQ(CashLedger::Instance()->note().has_value(), c.open) << c.what;
        EXPECT_EQ(StoredNote().has_value(), c.open) << c.what;
        if (c.open) {
            // An open note must belong to the account that replied; for a credit made under id 0
            // this shows that the note has moved to player 7.
            EXPECT_EQ(CashLedger::Instance()->note()->playerId, c.replyPlayer) << c.what;
        }
        // Clears the stored data, so that the next case's claim starts from its own balance and
        // note.
        FreshData();
    }
}

TEST_F(CashLedgerTest, CreditsInARowAddUpAndABalanceMovedInBetweenStartsAnew) {
    LaunchRewards();
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    Account().playerId = 7;
    CashLedger& ledger = *CashLedger::Instance();
    // The arguments are the balance before and after a credit. The second call begins at 117,
    // exactly 100 + 17, so it extends the note: the base stays 100 and pending grows to 17 + 9 =
    // 26.
    ledger.NoteCredit(100, 117);
    ledger.NoteCredit(117, 126);
    EXPECT_EQ(ledger.note(), (CashLedger::Note{7, 100, 26}));
    // A prize of 100 fen was paid out of the balance before the next credit.
    ledger.NoteCredit(26, 35);
    EXPECT_EQ(ledger.note(), (CashLedger::Note{7, 26, 9}));
    // Compared as parsed JSON, so spacing in the stored text does not matter.
    EXPECT_EQ(engine::ParseJson(*StoredNote()), engine::ParseJson(R"({"playerId":7,"base":26,"pending":9})"));
    Account().playerId = 8;
    // 35 would continue the note, as 26 + 9 is 35, so the changed player id alone makes this a new
    // one.
    ledger.NoteCredit(35, 40);
    EXPECT_EQ(ledger.note(), (CashLedger::Note{8, 35, 5})) << "another account's credits";
}

TEST_F(CashLedgerTest, AStoredNoteIsReadBackAndAnUnreadableOneDropped) {
    struct Case {
        const char* stored;
        std::optional<CashLedger::Note> loaded;
    };
    // A note loads only if it is whole: a numeric player, a base and a positive whole pending
    // amount. Each bad row breaks one of these, and the last is not JSON at all.
    const Case cases[] = {
        {R"({"playerId": 7, "base": 100, "pending": 17})", CashLedger::Note{7, 100, 17}},
        {R"({"playerId": 7, "base": 100, "pending": -17})", std::nullopt},
        {R"({"playerId": 7, "base": 100, "pending": 1.5})", std::nullopt},
        {R"({"playerId": 7, "pending": 17})", std::nullopt},
        {R"({"playerId": "x", "base": 100, "pending": 17})", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        // Written into the save file before the launch, since the ledger has to pick the note up
        // from there.
        ASSERT_TRUE(
            engine::SaveStore::Open(data_->path / "save.db")->SetPref(CashLedger::kPrefKey, c.stored));
        LaunchRewards();
        EXPECT_EQ(CashLedger::Instance()->note(), c.loaded) << c.stored;
        // A rejected note must also leave the store, or it would be read and refused again at the
        // next launch.
        EXPECT_EQ(StoredNote().has_value(), c.loaded.has_value()) << c.stored;
        FreshData();
    }
}

TEST_F(EnvelopeTest, ThePlainEditionOffersNoNewUserEnvelope) {
    LaunchRewards();
    // Shows that the offer works in the cash edition first, so the null below comes from the
    // switch of edition.
    ASSERT_TRUE(OfferNewUser());
    // The host switches to the plain edition and says so.
    HostSet(R"({"data": {"kIsRedVersion": false}})");
    // Setting the host's data is followed by its update message, so the running game learns of the
    // change without a restart.
    Step({{"hostMessage",
           {{"object", "PlatformManager"},
            {"method", "OnUpdateData"},
            {"arg", R"({"kIsRedVersion": false})"}}}});
    Frames(2);
    EXPECT_EQ(OfferNewUser(), nullptr);
    EXPECT_FALSE(Showing("RedEnvelopeBorderForFirst"));
}
