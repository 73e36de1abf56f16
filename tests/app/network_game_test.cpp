/*
 * Starts the whole app against a loopback server and checks what the server's answers, or their
 * absence, do to the account, the saved data and the board. A test first sets up the server and
 * writes the urls into the settings, then launches the app, then lets an awaitNetwork step run
 * until the requests are done or its time is up. The cases are a server that answers properly, a
 * row of faulty ones, and one that holds its requests until released.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/automation/Autoplay.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/TimeManager.h"
#include "server/QnDataManager.h"
#include "server/QnServerManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LoopbackServer.h"

using engine::Json;

namespace {

// A game server that answers the start-up as a real one would.
std::string Answer(const std::string& body) {
    // A body that does not parse becomes an empty object, so its action is "" and it gets the bare
    // ec 0 answer at the end.
    const Json request = engine::ParseJson(body).value_or(Json::object());
    const std::string action = request.value("action", "");
    if (action == "login") return R"({"ec":0,"playerid":1001})";
    if (action == "getPlayerData")
        return R"({"ec":0,"data":{"nickname":"","maxlevel":50,"totalcash":120,"loginday":2,"bestScore":500,
                   "weeklyBestScore":300,"withdrawalrecord":{"cash":[0]}}})";
    if (action == "getGameConfig") return R"({"ec":0,"gameConfig":{"version":"9.9","reliveMax":1}})";
    if (action == "getWithdrawConfig")
        return R"({"ec":0,"withdrawConfig":{"1":{"cash":30,"logindaylimit":1,"videonumlimit":0,"levellimit":0}}})";
    return R"({"ec":0})";
}

class NetworkGameTest : public GameFixture {
  protected:
    // The time-out is static and outlives the fixture, so a test that shortens it would change the
    // tests after it if it were not put back here.
    void TearDown() override {
        GameFixture::TearDown();
        Quillnet::QnServerManager::timeoutMs = 10'000;
    }
    // The urls are pasted into the JSON text unescaped, so they must hold no quotes or
    // backslashes.
    void PointAt(const std::string& serverUrl, const std::string& timeUrl) {
        Setting("QnServerSetting",
                R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + serverUrl + R"("}]})");
        Setting("TimeSetting", R"({"url": ")" + timeUrl + R"("})");
    }
    // Running out of time is not an error for this step; only a step that reports one fails here.
    // The assert leaves just this helper, and the calling test goes on.
    void AwaitNetwork(double seconds) {
        auto error = app_->automation().RunStep(Json{{"awaitNetwork", seconds}});
        ASSERT_FALSE(error) << *error;
    }
    // A few moves through the real input path.
    void PlayMoves(int moves) {
        // The start envelope a fresh game of a veteran opens would hold the pieces.
        TarnFramework::PopupManager::Instance()->HideAllDialog();
        // Each move is chosen from the board as the drag before it left it. A negative slot means
        // that no move was found, and the assert then ends the moves before a drag is tried with
        // it.
        for (int i = 0; i < moves; ++i) {
            const auto move = app::Autoplay::Choose(Field());
            ASSERT_GE(move.slot, 0);
            Drag(move.slot, move.square);
        }
    }
    Quillnet::QnUserData& Account() { return Quillnet::QnDataManager::Instance()->data; }

    LoopbackServer server_;
};

TEST_F(NetworkGameTest, AFreshInstallLogsInAndTakesItsAccountFromTheServer) {
    server_.ReplyByAction(Answer);
    PointAt(server_.Url("/game"), server_.Url("/"));
    Store("UserGameData", kVeteran);
    Launch();
    AwaitNetwork(5);
    EXPECT_EQ(Account().playerId, 1001);
    // Written at once, not only at the next pause: a lost id would open another account.
    const auto stored = StoreNow().Load("QnUserData");
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find("\"playerId\":1001"), std::string::npos) << *stored;
    EXPECT_EQ(Account().totalCash, 120);
    // The server sent an empty nickname, so the name expected here is a guest name ending in the
    // player id.
    EXPECT_EQ(Account().nickname, "游客1001");
    EXPECT_EQ(User().bestScore, 500);
    EXPECT_EQ(User().weeklyBest, 300);
    EXPECT_EQ(User().totalScore, 50);
    EXPECT_EQ(Game::GameConfigManager::Instance()->data.version, "9.9");
    EXPECT_EQ(Quillnet::QnDataManager::Instance()->withdrawConfigs.size(), 1u);

    // A multiset keeps duplicates, so an action sent twice shows as a count of 2. The time url
    // points at the same server, which is why requests other than POST are passed over.
    std::multiset<std::string> actions;
    for (const auto& r : server_.received()) {
        if (r.method != "POST") continue;
        const Json body = engine::ParseJson(r.body).value_or(Json::object());
        actions.insert(body.value("action", ""));
        if (body.value("action", "") == "getPlayerData") {
            EXPECT_EQ(body["playerid"], 1001) << "asked for before the login had answered";
        }
    }
    for (const char* a : {"login", "getLate", "getAdId", "getGameConfig", "getWithdrawConfig",
                          "getWeekRankWithdrawConfig", "getWeekRankCanWithdrawData"})
        EXPECT_EQ(actions.count(a), 1u) << a;
    // After the login, and again as the game screen starts if the login had answered by then.
    EXPECT_GE(actions.count("getPlayerData"), 1u);
    EXPECT_LE(actions.count("getPlayerData"), 2u);

    // The account is kept on the device: the next start logs in as the same player.
    Relaunch();
    server_.ClearReceived();
    AwaitNetwork(5);
    Relaunch();
    bool loggedInAgain = false;
    for (const auto& r : server_.received()) {
        const Json body = engine::ParseJson(r.body).value_or(Json::object());
        // Each login found overwrites the flag, so the last one decides; without any login it
        // stays false.
        if (body.value("action", "") == "login") loggedInAgain = body["playerid"] == 1001;
    }
    EXPECT_TRUE(loggedInAgain);
}

TEST_F(NetworkGameTest, TheGameStaysPlayableWhateverTheServerDoes) {
    // Short enough for a stalled request to time out well within the two seconds awaited in each
    // round.
    Quillnet::QnServerManager::timeoutMs = 300;
    // One way for the server to fail. `set` prepares the loopback server and may be empty; with
    // `refuse` the app gets a url that refuses connections instead of that server's.
    struct Fault {
        const char* name;
        std::function<void(LoopbackServer&)> set;
        bool refuse = false;
        bool clockAnswers = true;  // a stalled time source leaves Now where it was
    };
    const Fault faults[] = {
        {"server down", nullptr, true},
        {"stalls past the time-out", [](LoopbackServer& s) { s.Stall(); }, false, false},
        {"not JSON", [](LoopbackServer& s) { s.Reply("<html>oops</html>", 200, "garbage date"); }},
        {"a JSON array", [](LoopbackServer& s) { s.Reply(R"([{"ec":0,"playerid":5}])"); }},
        {"no ec", [](LoopbackServer& s) { s.Reply(R"({"playerid":5,"gameConfig":{"version":"x"}})"); }},
        {"oversized",
         [](LoopbackServer& s) {
             // The padding alone is 3 x 1,048,576 = 3,145,728 bytes. The JSON around it is well
             // formed and carries ec 0, so only its size sets it apart from a good login answer.
             s.Reply(R"({"ec":0,"playerid":5,"pad":")" + std::string(3u << 20, 'x') + "\"}");
         }},
        {"error status", [](LoopbackServer& s) { s.Reply(R"({"ec":0,"playerid":5})", 502); }},
    };
    // Each round has its own data and its own app, so nothing taken from one faulty answer can
    // hide in the next round.
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        FreshData();
        Store("UserGameData", kVeteran);
        // Calling an empty std::function throws, and the refusing case has none.
        if (fault.set) fault.set(server_);
        const std::string url = fault.refuse ? RefusingUrl() : server_.Url("/");
        PointAt(url, url);
        Launch();
        // Noted before the wait, to compare with afterwards; the answer without ec offers the
        // version "x", which must not be taken.
        const std::string configVersion = Game::GameConfigManager::Instance()->data.version;
        AwaitNetwork(2);
        PlayMoves(3);
        EXPECT_GT(Save().curScore, 0);
        // Four of the faulty answers carry the player id 5, so 0 shows that none of them was
        // accepted as a login.
        EXPECT_EQ(Account().playerId, 0);
        EXPECT_EQ(Game::GameConfigManager::Instance()->data.version, configVersion);
        // The clock falls back to the device.
        if (fault.clockAnswers) {
            // The time url has the same fault as the game url. The difference is signed, hence the
            // abs below.
            const double off = TarnFramework::TimeManager::Now().SecondsUntil(app_->engine().DeviceNow());
            EXPECT_LT(std::abs(off), 2.0);
        }
        // Ends a stall before the app is destroyed; the same server object serves the next round.
        server_.Release();
        app_.reset();
    }
}

TEST_F(NetworkGameTest, AwaitNetworkGivesUpAfterItsTimeAndTheReportListsWhatIsStillOut) {
    server_.Stall();
    // The time url stays empty so that no clock request joins the list compared below.
    PointAt(server_.Url("/game"), "");
    Launch();
    // Far shorter than the request time-out, which this test leaves alone, so the held requests
    // are still out when the report is built.
    AwaitNetwork(0.2);
    const Json report = app_->dump().Build(app_->engine());
    std::multiset<std::string> labels;
    for (const Json& r : report["requestsInFlight"]) {
        labels.insert(r["label"].get<std::string>());
        EXPECT_EQ(r["method"], "POST");
        EXPECT_EQ(r["url"], server_.Url("/game"));
    }
    // The start-up requests; the game screen leaves the player data to the login's answer.
    EXPECT_EQ(labels, (std::multiset<std::string>{"login", "getLate", "getAdId", "getGameConfig"}));
    // A time that is not a number must be reported as an error by the step.
    EXPECT_TRUE(app_->automation().RunStep(Json{{"awaitNetwork", "soon"}}).has_value());
    server_.Release();
    // Once released, the held requests can finish, and the report must no longer list them.
    AwaitNetwork(5);
    EXPECT_TRUE(app_->dump().Build(app_->engine())["requestsInFlight"].empty());
}

}  // namespace
