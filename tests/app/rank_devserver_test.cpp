// The leaderboards end to end against the real devserver with thousands of players, played through script
// steps as a tester would: open the boards, log in, raise the weekly best, see the pages and the own entry,
// settle the week, see the settlement at the next game start and withdraw the prize, which the server's
// balance shows too.
#include <httplib.h>

#include "engine/ui/ListView.h"
#include "framework/popups/PopupManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/rank/MyRankInfo.h"
#include "game/rank/MyWeeklyRewardPanel.h"
#include "game/rank/RankPanel.h"
#include "game/rank/RankSettlementBorder.h"
#include "game/rewards/UIStartRedPopup.h"
#include "server/QnDataManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/DevserverProcess.h"

using engine::Json;
using namespace Game;

namespace {

class RankDevserverTest : public GameFixture {
  protected:
    void Step(const Json& step) {
        auto error = app_->automation().RunStep(step);
        ASSERT_FALSE(error) << step.dump() << ": " << *error;
    }
    void Steps(const std::string& json) {
        const auto steps = engine::ParseJson(json);
        ASSERT_TRUE(steps && steps->is_array()) << json;
        for (const Json& step : *steps) Step(step);
    }
    // A request to the devserver as another client would send it.
    Json Post(const std::string& path, const Json& body) {
        httplib::Client client("http://" + server_->address());
        auto res = client.Post(path, body.dump(), "application/json");
        if (!res) return Json();
        return engine::ParseJson(res->body).value_or(Json());
    }
    Json ServerPlayer(int playerId) {
        return Post("/", {{"action", "getPlayerData"},
                          {"playerid", playerId},
                          {"packagename", "com.tarn.blockpuzzle"},
                          {"version", 100},
                          {"channel", "VIVO"},
                          {"info", R"(["totalcash","totalpay"])"}})["data"];
    }
    template <class T>
    T* Shown() {
        for (T* p : app_->engine().FindObjectsOfType<T>())
            if (p->gameObject()->activeInHierarchy()) return p;
        return nullptr;
    }
    RankPanel& Panel() {
        RankPanel* panel = Shown<RankPanel>();
        if (!panel) throw std::runtime_error("the leaderboard is not shown");
        return *panel;
    }
    // A veteran's fresh game opens the start envelope over the HUD, which would take the taps.
    void CloseStartEnvelope() {
        if (!Shown<UIStartRedPopup>()) return;
        TarnFramework::PopupManager::Instance()->CloseDialog("UIStartRedPopup");
        Steps(R"([{"frames": 30}])");
    }
    std::string StripRank() {
        MyRankInfo& strip = *Panel().myRankInfo;
        return strip.rankLabel->gameObject()->activeSelf() ? strip.rankLabel->text
                                                           : "medal " + std::to_string(strip.data()->index);
    }
    static void ExpectSortedPage(const LeaderboardBase& tab) {
        ASSERT_EQ(tab.otherDatas.size(), 50u);
        for (std::size_t i = 0; i < tab.otherDatas.size(); ++i)
            EXPECT_EQ(tab.otherDatas[i].index, int(i) + 1);
    }

    std::unique_ptr<Devserver> server_;
};

TEST_F(RankDevserverTest, BoardsLoginSettlementAndThePrizeWithdrawal) {
    const auto binary = FindDevserver();
    if (binary.empty()) GTEST_SKIP() << "no devserver built";
    TempDir db;
    // A Wednesday, the clock standing still so the week cannot roll over under the test.
    server_ = std::make_unique<Devserver>(
        binary, db.path / "devserver.db",
        std::vector<std::string>{"--seed-players", "3000", "--now", "2026-12-16T12:00:00", "--freeze-clock"});
    ASSERT_FALSE(server_->address().empty()) << "the devserver did not report its port";
    const std::string url = "http://" + server_->address() + "/";
    Setting("QnServerSetting",
            R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + url + R"("}]})");
    Setting("TimeSetting", R"({"url": ")" + url + R"("})");
    Store("UserGameData", kVeteran);
    Launch();
    Steps(R"([{"awaitNetwork": 10}, {"host": {"login": "wx-e2e"}}])");
    CloseStartEnvelope();
    const int me = Quillnet::QnDataManager::Instance()->data.playerId;
    ASSERT_GT(me, 0);

    // The first opening: the rules, then the weekly board with a login offer in the own strip.
    Steps(
        R"([{"tap": "btnRank"}, {"awaitNetwork": 10}, {"frames": 30}, {"tap": "btnClose#2"}, {"frames": 30}])");
    ExpectSortedPage(*Panel().weeklyLeaderboard);
    EXPECT_TRUE(Panel().myRankInfo->loginBtn->activeSelf());
    EXPECT_EQ(Panel().myRankInfo->playerNameLabel->text, "尚未登录，未参与排名");

    // WeChat login from the strip; the bind brings the own entry (no weekly score yet).
    Steps(
        R"([{"tap": "loginBtn"}, {"frames": 5}, {"tap": "btnLoginAllow"}, {"wait": 1}, {"awaitNetwork": 10}, {"frames": 5}])");
    EXPECT_EQ(Quillnet::QnDataManager::Instance()->data.openId, "wx-e2e");
    EXPECT_FALSE(Panel().myRankInfo->loginBtn->activeSelf());
    EXPECT_EQ(StripRank(), "--");
    Steps(R"([{"tap": "btnClose"}, {"frames": 30}])");

    // A game that beats everyone: game over uploads the bests and asks for the own rank at once.
    GameDataManager::Data().curScore = 90000;
    GameDataManager::inst->RecordTheTop(true);
    Steps(
        R"([{"awaitNetwork": 10}, {"tap": "btnRank"}, {"wait": 3.5}, {"awaitNetwork": 10}, {"frames": 10}])");
    ExpectSortedPage(*Panel().weeklyLeaderboard);
    EXPECT_EQ(Panel().weeklyLeaderboard->otherDatas.front().playerId,
              me);  // fetched again after the new best
    EXPECT_EQ(StripRank(), "medal 1");
    EXPECT_EQ(Panel().myRankInfo->numLabel->text, "90000");

    Steps(R"([{"tap": "tabBestScore"}, {"awaitNetwork": 10}, {"frames": 10}])");
    ExpectSortedPage(*Panel().bestLeaderboard);
    EXPECT_EQ(StripRank(), "medal 1");
    Steps(R"([{"tap": "tabWithdraw"}, {"awaitNetwork": 10}, {"frames": 10}])");
    ExpectSortedPage(*Panel().withdrawLeaderboard);
    EXPECT_EQ(StripRank(), "--");  // nothing withdrawn yet
    EXPECT_EQ(Panel().withdrawLeaderboard->otherDatas.front().nickName.empty(), false);
    Steps(R"([{"tap": "tabWeekly"}, {"frames": 5}, {"tap": "btnClose"}, {"frames": 30}])");

    // The week is settled; the player has a balance to pay the prize from.
    EXPECT_EQ(Post("/admin", {{"action", "settle"}, {"week", "current"}})["ec"], 0);
    EXPECT_EQ(Post("/admin", {{"action", "setPlayer"}, {"playerid", me}, {"totalcash", 800}})["ec"], 0);

    // The next start learns of the prize; the game after that opens with the settlement.
    Relaunch();
    Steps(R"([{"awaitNetwork": 10}])");
    CloseStartEnvelope();
    EXPECT_FALSE(User().rankHistory.isShowSettlement);
    EXPECT_EQ(User().rankHistory.index, 1);
    GameManager::inst->Restart();
    Steps(R"([{"frames": 30}])");
    auto* settlement = Shown<RankSettlementBorder>();
    ASSERT_TRUE(settlement);
    EXPECT_EQ(settlement->rewardLabel->text, "5.00元");
    Steps(R"([{"tap": "btnConfirm"}, {"frames": 30}])");
    EXPECT_TRUE(User().rankHistory.isShowSettlement);

    // The prize card offers the claim; claiming pays it out of the balance, on the server as well.
    Steps(R"([{"tap": "btnRank"}, {"wait": 3.5}, {"awaitNetwork": 10}, {"frames": 10}])");
    auto* card = Shown<MyWeeklyRewardPanel>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->rankLabel->text, "第1名");
    EXPECT_EQ(card->rewardLabel->text, "5.00元");
    EXPECT_EQ(ServerPlayer(me)["totalcash"], 800);
    Steps(R"([{"tap": "btnClaim"}, {"awaitNetwork": 10}, {"frames": 10}])");
    EXPECT_EQ(Quillnet::QnDataManager::Instance()->data.totalCash, 300);
    EXPECT_EQ(ServerPlayer(me)["totalcash"], 300);
    EXPECT_EQ(ServerPlayer(me)["totalpay"], 500);
    EXPECT_FALSE(card->getBtn->activeSelf());  // the list came back without a claimable prize
}

}  // namespace
