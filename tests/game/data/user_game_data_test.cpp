/*
 * Exercises the player's record and its manager: daily counters, the envelope cooldown, server
 * updates, withdrawals, and saving across runs. Server results reach the manager through static
 * events, which the tests invoke directly, and effects are read from the record, the upload list,
 * the tracked events and the open popups. Time comes from the engine's device clock, which the
 * tests set by hand to cross midnight. Settings content is registered before an engine is created,
 * and the store tests run two engines one after the other on the same database file.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/scene/Template.h"
#include "engine/store/SaveStore.h"
#include "framework/assets/ResManager.h"
#include "framework/popups/PopupManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "game/screens/CommentBorderUI.h"
#include "platform/TrackManager.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace Game;
using Quillnet::QnDataManager;
using Quillnet::QnHttpRequest;
using Quillnet::QnHttpResponseEvent;

namespace {

// The two moments are only 40 seconds apart but on different dates, so a reset between them can
// come only from the change of day.
const DateTime kDay1 = DateTime::FromParts(2026, 12, 23, 23, 59, 30);
const DateTime kDay2 = DateTime::FromParts(2026, 12, 24, 0, 0, 10);

// The envelope settings the counters read, and a rating popup the withdrawal can open.
void RegisterContent() {
    TarnFramework::ResManager::SetContent([](TarnFramework::ResManager& r) {
        auto envelope = std::make_shared<RedEnvelopeConfigService>();
        envelope->name = "RedEnvelopeConfigService";
        // Expected values below rest on these settings: a new day starts with 3 refresh videos,
        // writes are capped at 6, 4 envelopes reach the daily maximum, and the time left never
        // shows above 120 seconds.
        envelope->config.refreshLimitDefault = 3;
        envelope->config.refreshLimitMax = 6;
        envelope->config.dailyMax = 4;
        envelope->config.redPacCoolDown = 120;
        r.AddSettings(envelope);
        r.AddTemplate(std::make_shared<Template>(
            "CommentBorderUI", [](GameObject& root) { root.AddComponent<CommentBorderUI>(); }));
    });
}

// Gives each test a new engine whose clock stands at kDay1. The content is registered before the
// engine and cleared after it is destroyed, so it is there for the engine's whole life.
class UserGameDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterContent();
        engine_ = std::make_unique<Engine>();
        engine_->SetDeviceClockStart(kDay1);
        user = UserGameDataManager::Instance();
        QnHttpRequest::Init();  // the request layer is up (with no endpoint nothing goes out)
    }
    void TearDown() override {
        engine_.reset();
        TarnFramework::ResManager::SetContent({});
    }
    // Advances in steps of 0.25 s and rounds other lengths up: 3.75 takes 15 steps, 0.6 takes 3.
    // The small slack keeps float error from adding a step.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.25f) engine_->Step(0.25f);
    }
    bool CommentShown() const {
        for (const auto& name : TarnFramework::PopupManager::Instance()->ActivePopupNames())
            if (name == "CommentBorderUI") return true;
        return false;
    }

    std::unique_ptr<Engine> engine_;
    // Borrowed from Instance() once the engine exists; not to be used after engine_ is reset.
    UserGameDataManager* user = nullptr;
};

}  // namespace

TEST_F(UserGameDataTest, FreshRecordHasTheDocumentedStart) {
    // A reference to the live record, not a copy.
    const UserGameData& d = user->data;
    EXPECT_FALSE(user->IsFinishTutorial());
    EXPECT_EQ(d.tutorialStep, -1);
    EXPECT_EQ(user->RefreshItemCount(), 2);
    EXPECT_EQ(d.courseFlags, (List<int32_t>{0, 0}));
    EXPECT_TRUE(d.rankHistory.isShowSettlement);
    EXPECT_EQ(d.onlineRedPackTimeEnd, DateTime::MinValue());
    EXPECT_FALSE(user->IsLogin());
    // Login depends on the server account's openId, not on a field of the player's record.
    QnDataManager::Instance()->data.openId = "wx-openid";
    EXPECT_TRUE(user->IsLogin());
    user->data.tutorialStep = 1;
    EXPECT_TRUE(user->IsFinishTutorial());
}

TEST_F(UserGameDataTest, NewDayResetsTheDailyCountersOnFirstRead) {
    EXPECT_EQ(user->OnlineRedPackCount(), 0);
    // 4 equals dailyMax, so the next envelope is barred by the count alone; no cooldown is running
    // here.
    user->SetOnlineRedPackCount(4);
    EXPECT_TRUE(user->OnlineMax());
    EXPECT_FALSE(user->OnlineValid());
    EXPECT_EQ(user->RefreshVideoLimit(), 3);
    user->SetRefreshVideoLimit(1);
    EXPECT_EQ(user->RefreshVideoLimit(), 1);  // same day: kept

    engine_->SetDeviceClockStart(kDay2);
    EXPECT_EQ(user->data.onlineRedPackCount.value, 4);  // lazily: nothing happens at midnight itself
    // The getter performs the reset: it finds an older date in the key, stores today's date and
    // starts the count again at 0. The video limit goes back to its default of 3 instead.
    EXPECT_EQ(user->OnlineRedPackCount(), 0);
    EXPECT_EQ(user->data.onlineRedPackCount.key, kDay2.Date());
    EXPECT_FALSE(user->OnlineMax());
    EXPECT_EQ(user->RefreshVideoLimit(), 3);
    EXPECT_EQ(user->data.refreshVideoLimit.key, kDay2.Date());
}

TEST_F(UserGameDataTest, WritesWithoutAReadFirstAreKept) {
    // A setter must also leave today's date in the key. With an older date there, the next read
    // would take the value for yesterday's and turn 2 into 0 and 5 into 3.
    user->SetOnlineRedPackCount(2);
    user->SetRefreshVideoLimit(5);
    EXPECT_EQ(user->OnlineRedPackCount(), 2);
    EXPECT_EQ(user->RefreshVideoLimit(), 5);
}

TEST_F(UserGameDataTest, RefreshVideoLimitIsClampedWhenWritten) {
    const struct { int written, stored; } cases[] = {{-1, 0}, {0, 0}, {4, 4}, {6, 6}, {7, 6}, {1000, 6}};
    for (const auto& c : cases) {
        user->SetRefreshVideoLimit(c.written);
        EXPECT_EQ(user->RefreshVideoLimit(), c.stored) << c.written;
    }
    // A negative maximum in the settings leaves no videos rather than a negative count.
    RedEnvelopeConfigService::Instance()->config.refreshLimitMax = -2;
    // With bounds 0 and -2 no value fits both, so the lower bound has to win: writing 3 gives 0,
    // not -2.
    for (int written : {-1, 0, 3}) {
        user->SetRefreshVideoLimit(written);
        EXPECT_EQ(user->RefreshVideoLimit(), 0) << written;
    }
}

TEST_F(UserGameDataTest, OnlineLeftTimeCountsDownWithinTheCooldown) {
    EXPECT_EQ(user->OnlineLeftTime(), 0);  // never claimed: long past
    EXPECT_TRUE(user->OnlineValid());
    // Only whole seconds are reported and the fraction is dropped, so 90.9 reads as 90. By the
    // same rule 0.9 below reads as 0, and the envelope is valid just under a second before the
    // stored end.
    user->data.onlineRedPackTimeEnd = kDay1.AddSeconds(90.9);
    EXPECT_EQ(user->OnlineLeftTime(), 90);
    EXPECT_FALSE(user->OnlineValid());
    user->data.onlineRedPackTimeEnd = kDay1.AddSeconds(0.9);
    EXPECT_EQ(user->OnlineLeftTime(), 0);
    EXPECT_TRUE(user->OnlineValid());
    // A cooldown end far ahead (a wrong device clock at the claim) still shows at most the cooldown.
    user->data.onlineRedPackTimeEnd = kDay1.AddDays(2);
    EXPECT_EQ(user->OnlineLeftTime(), 120);
}

TEST_F(UserGameDataTest, PlayerDataTakesTheServerScores) {
    user->data.bestScore = 900;
    user->data.weeklyBest = 700;
    user->data.totalPay = 50;
    // The total score is taken from the account's maxLevel, not from a member of the response.
    QnDataManager::Instance()->data.maxLevel = 12345;
    QnHttpResponseEvent::onGetPlayerData.Invoke(
        Json{{"bestScore", 1200}, {"totalPay", "80"}, {"nickname", "x"}});
    EXPECT_EQ(user->data.bestScore, 1200);
    EXPECT_EQ(user->data.weeklyBest, 700);  // absent: kept
    EXPECT_EQ(user->data.totalPay, 80);     // numeric text is an integer too
    EXPECT_EQ(user->data.totalScore, 12345);

    QnHttpResponseEvent::onGetPlayerData.Invoke(Json{{"weeklyBestScore", 0}});
    EXPECT_EQ(user->data.weeklyBest, 0);  // a new week's lower value wins
    // Values that came from the server must not be sent back to it.
    EXPECT_TRUE(QnHttpRequest::uploads().empty());
}

TEST_F(UserGameDataTest, MalformedPlayerDataKeepsValuesAndIsLogged) {
    user->data.bestScore = 900;
    user->data.weeklyBest = 700;
    LogCapture log;
    // None of these is a 32-bit integer: 12.5 has a fraction, "lots" is not a number, and
    // 4294967296 is 2^32. Cutting the last to 32 bits would also give 0, the value totalPay
    // already has, so only the log check shows that it was refused.
    QnHttpResponseEvent::onGetPlayerData.Invoke(
        Json{{"bestScore", 12.5}, {"weeklyBestScore", "lots"}, {"totalPay", 4294967296LL}});
    EXPECT_EQ(user->data.bestScore, 900);
    EXPECT_EQ(user->data.weeklyBest, 700);
    EXPECT_EQ(user->data.totalPay, 0);
    EXPECT_TRUE(log.Contains("bestScore"));
    EXPECT_TRUE(log.Contains("weeklyBestScore"));
    EXPECT_TRUE(log.Contains("totalPay"));
    // Called directly with a list in place of an object; it must log this and return without
    // reading members.
    user->OnGetPlayerData(Json::array({1, 2}));
    EXPECT_TRUE(log.Contains("not an object"));
}

TEST_F(UserGameDataTest, WithdrawalUploadsTheServerTotalTracksItAndInvitesARatingLater) {
    TrackManager::Instance()->Init();
    QnDataManager::Instance()->data.totalPay = 300;
    // The 2 is the withdrawal's level, not an amount. It appears as cash_lv in the tracked event,
    // while the uploaded 300 is the account's total.
    QnHttpResponseEvent::onWithdrawSuccess.Invoke(2);
    EXPECT_EQ(user->data.totalPay, 300);
    ASSERT_EQ(QnHttpRequest::uploads().size(), 1u);
    EXPECT_EQ(QnHttpRequest::uploads()[0].key, "totalPay");
    EXPECT_EQ(QnHttpRequest::uploads()[0].value, 300);
    EXPECT_TRUE(QnHttpRequest::uploads()[0].isRank);
    ASSERT_EQ(TrackManager::events().size(), 1u);
    EXPECT_EQ(TrackManager::HostText(TrackManager::events()[0]),
              R"(["getCash",{"cash_situation":"normal","cash_lv":2}])");

    // The popup is still closed after 3.75 s and open after 4.25 s, which brackets the delay
    // without fixing it to one step.
    Run(3.75f);
    EXPECT_FALSE(CommentShown());
    Run(0.5f);
    EXPECT_TRUE(CommentShown());
}

TEST_F(UserGameDataTest, RankWithdrawalUploadsWithoutTrackingAndRatedPlayersAreNotAskedAgain) {
    TrackManager::Instance()->Init();
    user->data.isComment = true;
    QnDataManager::Instance()->data.totalPay = 500;
    QnHttpResponseEvent::onRankWithdrawSuccess.Invoke();
    QnHttpResponseEvent::onWithdrawSuccess.Invoke(1);
    EXPECT_EQ(user->data.totalPay, 500);
    ASSERT_EQ(QnHttpRequest::uploads().size(), 2u);
    EXPECT_EQ(QnHttpRequest::uploads()[0].key, "totalPay");
    EXPECT_EQ(QnHttpRequest::uploads()[1].value, 500);
    EXPECT_EQ(TrackManager::events().size(), 1u);  // only the normal withdrawal is tracked
    // Longer than the 4.25 s by which an unrated player has been asked, so a late popup would be
    // noticed.
    Run(5);
    EXPECT_FALSE(CommentShown());
}

TEST_F(UserGameDataTest, ReceiversFollowTheManagersActivity) {
    // An inactive manager receives no events, and those it missed are not replayed on
    // reactivation: bestScore stays 0 until the event is sent again.
    user->gameObject()->SetActive(false);
    QnHttpResponseEvent::onGetPlayerData.Invoke(Json{{"bestScore", 5}});
    QnHttpResponseEvent::onWithdrawSuccess.Invoke(1);
    EXPECT_EQ(user->data.bestScore, 0);
    EXPECT_TRUE(QnHttpRequest::uploads().empty());
    user->gameObject()->SetActive(true);
    QnHttpResponseEvent::onGetPlayerData.Invoke(Json{{"bestScore", 5}});
    EXPECT_EQ(user->data.bestScore, 5);
}

TEST_F(UserGameDataTest, InitSeedsOnlyAnUnsetServerPlayerId) {
    user->data.playerId = 77;
    // A reference, so the checks below see what Init writes. An id of 0 counts as unset and takes
    // the record's 77, while 42 is left alone.
    auto& account = QnDataManager::Instance()->data;
    account.playerId = 42;
    user->Init();
    EXPECT_EQ(account.playerId, 42);
    account.playerId = 0;
    user->Init();
    EXPECT_EQ(account.playerId, 77);
}

TEST(UserGameDataStoreTest, DailyCountersAndTheRecordSurviveARestartIntoTheNextDay) {
    TempDir dir;
    RegisterContent();
    {
        // Declared before the engine, the store is destroyed after it, so the engine never holds a
        // dead pointer. The end of the block closes both before the file is opened again.
        auto store = SaveStore::Open(dir.path / "save.db");
        Engine engine;
        engine.SetSaveStore(store.get());
        engine.SetDeviceClockStart(kDay1);
        auto* user = UserGameDataManager::Instance();
        user->OnlineRedPackCount();
        user->SetOnlineRedPackCount(2);
        user->RefreshVideoLimit();
        user->SetRefreshVideoLimit(5);
        user->data.rankHistory.index = 3;
        user->data.startRedCdEnd = kDay1.AddSeconds(300);
        user->data.dragHabit = DragHabit::Regular;
        user->data.isOpenRank = true;
        user->data.isResetWeeklyRank = true;
        user->data.preRank = 12;
        // Set so that the second run can show that this static flag does not carry over, although
        // the process is the same.
        UserGameDataManager::isGetPlayerData = true;
        engine.Quit();
    }
    {
        auto store = SaveStore::Open(dir.path / "save.db");
        Engine engine;
        engine.SetSaveStore(store.get());
        // Five seconds later is 23:59:35 on the same date, so the counters must come back
        // unchanged. They reset only after the clock moves to kDay2 further down.
        engine.SetDeviceClockStart(kDay1.AddSeconds(5));
        auto* user = UserGameDataManager::Instance();
        EXPECT_FALSE(UserGameDataManager::isGetPlayerData);  // a new run waits for the player data again
        EXPECT_EQ(user->OnlineRedPackCount(), 2);
        EXPECT_EQ(user->RefreshVideoLimit(), 5);
        EXPECT_EQ(user->data.rankHistory.index, 3);
        EXPECT_EQ(user->data.startRedCdEnd, kDay1.AddSeconds(300));
        EXPECT_EQ(user->data.dragHabit, DragHabit::Regular);  // the settings choice
        EXPECT_TRUE(user->data.isOpenRank);
        EXPECT_TRUE(user->data.isResetWeeklyRank);
        EXPECT_EQ(user->data.preRank, 12);  // the weekly rank already acknowledged
        engine.SetDeviceClockStart(kDay2);
        EXPECT_EQ(user->OnlineRedPackCount(), 0);
        EXPECT_EQ(user->RefreshVideoLimit(), 3);
    }
    TarnFramework::ResManager::SetContent({});
}

TEST(UserGameDataStoreTest, OneWrongTypedMemberCostsOnlyThatMemberAcrossRuns) {
    TempDir dir;
    RegisterContent();
    // The bad members are bestScore, stored as text, and the nested rankHistory.index. Numeric
    // text is accepted from the server but not in a stored record, so "9999" becomes 0. Every
    // other member must keep its value, including isShowSettlement beside the bad index.
    const std::string damaged =
        R"({"playerId": 7, "bestScore": "9999", "weeklyBest": 800, "refreshItemCount": 5, "courseFlags": [1, 1],)"
        R"( "tutorialStep": 3, "gameCount": 12, "rankHistory": {"index": "first", "isShowSettlement": false},)"
        R"( "isComment": true, "preRank": 4, "isOpenRank": true, "dragHabit": 1})";
    SaveStore::Open(dir.path / "save.db")->Save("UserGameData", damaged);
    // Run once on the damaged record and again on the one saved from it, so a loss during the
    // rewrite would show in the second run.
    auto expectKept = [](const UserGameData& d) {
        EXPECT_EQ(d.bestScore, 0);  // the bad member alone takes its default
        EXPECT_EQ(d.rankHistory.index, 0);
        EXPECT_FALSE(d.rankHistory.isShowSettlement);
        EXPECT_EQ(d.playerId, 7);
        EXPECT_EQ(d.weeklyBest, 800);
        EXPECT_EQ(d.refreshItemCount, 5);
        EXPECT_EQ(d.courseFlags, (List<int32_t>{1, 1}));
        EXPECT_EQ(d.tutorialStep, 3);
        EXPECT_EQ(d.gameCount, 12);
        EXPECT_TRUE(d.isComment);
        EXPECT_EQ(d.preRank, 4);
        EXPECT_TRUE(d.isOpenRank);
        EXPECT_EQ(d.dragHabit, DragHabit::Regular);
    };
    {
        LogCapture log;
        auto store = SaveStore::Open(dir.path / "save.db");
        Engine engine;
        engine.SetSaveStore(store.get());
        expectKept(UserGameDataManager::Instance()->data);
        EXPECT_TRUE(log.Contains("bestScore: expected integer")) << (log.lines.empty() ? "" : log.lines[0]);
        engine.Quit();  // the next save writes the record that was read
    }
    auto store = SaveStore::Open(dir.path / "save.db");
    Engine engine;
    engine.SetSaveStore(store.get());
    expectKept(UserGameDataManager::Instance()->data);
    // The damaged text is kept word for word, and only once: the second run read a good record and
    // added nothing.
    EXPECT_EQ(store->DamagedValues("UserGameData"), (std::vector<std::string>{damaged}));
    TarnFramework::ResManager::SetContent({});
}

TEST(RankHistoryTest, ValidForThreeDaysAfterTheSettlement) {
    // Supplies the device clock that isValid compares with recordDate.
    Engine engine;
    RankHistory h;
    h.recordDate = DateTime::FromParts(2026, 12, 21);
    // The limit is inclusive to the second: a record of the 21st at midnight is still valid on the
    // 24th at 00:00:00 and no longer at 00:00:01.
    const struct {
        DateTime now;
        bool valid;
    } cases[] = {{DateTime::FromParts(2026, 12, 21), true},
                 {DateTime::FromParts(2026, 12, 24), true},
                 {DateTime::FromParts(2026, 12, 24, 0, 0, 1), false}};
    for (const auto& c : cases) {
        engine.SetDeviceClockStart(c.now);
        EXPECT_EQ(h.isValid(), c.valid) << c.now.ToIso();
    }
}
