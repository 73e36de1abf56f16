/*
 * Checks the catalogue of server requests by the JSON bodies that reach a loopback server. Each
 * test sets the identity, channel and account that the requests draw on, sends through
 * QnHttpRequest, and pumps the network until nothing is in flight before it looks at the result.
 * Init has to come first, and because it sends requests of its own, tests that compare single
 * bodies flush those away beforehand. The upload window and the conversion of version texts are
 * covered too.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/flow/GameRequestHelper.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/FakePlatformData.h"

using namespace Quillnet;

namespace {

class CatalogueTest : public ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        engine::Application::SetIdentity("com.tarn.blockpuzzle", "1.10.2");
        SetPlatformData({{"kChannel", "OPPO"}});
        server_.Reply(R"({"ec":1})");  // a refusal: no follow-ups, the bodies are what counts
    }
    void TearDown() override {
        // The identity is set through a static call and outlives the test. ServerFixture::SetUp
        // registers the server under whatever identifier is current, so the next test needs the
        // usual one back.
        engine::Application::SetIdentity("com.tarn.blockpuzzle", "1.0.0");
        ServerFixture::TearDown();
    }
    // Sets the catalogue up without its start-up requests getting in the way.
    void InitQuietly() {
        // The start-up requests are let through and then forgotten, so the next body to arrive
        // belongs to the test.
        QnHttpRequest::Init(std::make_unique<Game::GameRequestHelper>());
        Pump();
        server_.ClearReceived();
    }
    // Sends one request and returns its body. If none or several arrive, the result is a count
    // such as "(2 requests)", which matches no expected body and shows up in the failure message.
    std::string SentBody(const std::function<void()>& send) {
        send();
        Pump();
        const auto got = server_.received();
        server_.ClearReceived();
        return got.size() == 1 ? got[0].body : "(" + std::to_string(got.size()) + " requests)";
    }
};

TEST_F(CatalogueTest, EveryActionSendsItsMembersInOrder) {
    InitQuietly();
    // Set after Init and still expected in the bodies, so the ids are read when a request is sent.
    Account().playerId = 42;
    Account().openId = "wx-1";
    const std::string base =
        R"("playerid":42,"packagename":"com.tarn.blockpuzzle","version":1102,"channel":"OPPO")";
    struct Case {
        std::function<void()> send;
        std::string body;
    };
    // Members such as info and rankInfo hold JSON as text, hence the escaped quotes. For uploads
    // the flag chooses the member: true writes rankInfo, false writes info. For rank requests,
    // false adds the page range of beginIndex 1 and length 50, and true leaves it out.
    const Case cases[] = {
        {QnHttpRequest::RequestLogin, R"({"action":"login",)" + base + "}"},
        {QnHttpRequest::RequestBindWx, R"({"action":"bindWxOpenid",)" + base + R"(,"openid":"wx-1"})"},
        {QnHttpRequest::RequestPlayerData,
         R"({"action":"getPlayerData",)" + base +
             R"(,"info":"[\"nickname\",\"avatarurl\",\"totalcash\",\"videonum\",\"loginday\",\"continuousloginday\",\"totalpay\",\"withdrawalrecord\",\"maxlevel\",\"openid\",\"weeklyBestScore\",\"bestScore\",\"totalPay\"]"})"},
        {[] { QnHttpRequest::RequestWithdraw(3); },
         R"({"action":"withdraw",)" + base + R"(,"openid":"wx-1","degree":3,"type":"cash"})"},
        {QnHttpRequest::RequestWithdrawConfig, R"({"action":"getWithdrawConfig",)" + base + "}"},
        {QnHttpRequest::RequestWithdrawRecord, R"({"action":"withdrawRecord",)" + base + "}"},
        {[] { QnHttpRequest::RequestUploadData("bestScore", 1200, true); },
         R"({"action":"updatePlayerData",)" + base + R"(,"rankInfo":"{\"bestScore\":1200}"})"},
        {[] { QnHttpRequest::RequestUploadData("nickname", "小明", false); },
         R"({"action":"updatePlayerData",)" + base + R"(,"info":"{\"nickname\":\"小明\"}"})"},
        {QnHttpRequest::RequestUploadVideoEvent,
         R"({"action":"updatePlayerData",)" + base + R"(,"event":"videonum"})"},
        {[] { QnHttpRequest::RequestRankData("weeklyBestScore", true); },
         R"({"action":"rankGet",)" + base +
             R"(,"rankName":"weeklyBestScore","info":"[\"nickname\",\"avatarurl\"]"})"},
        {[] { QnHttpRequest::RequestRankData("bestScore", false); },
         R"({"action":"rankGet",)" + base +
             R"(,"rankName":"bestScore","info":"[\"nickname\",\"avatarurl\"]","beginIndex":1,"length":50})"},
        {QnHttpRequest::RequestRankWithdrawConfig, R"({"action":"getWeekRankWithdrawConfig",)" + base + "}"},
        {QnHttpRequest::RequestMyRankReward, R"({"action":"getWeekRankCanWithdrawData",)" + base + "}"},
        {QnHttpRequest::RequestRankWithdrawRecord, R"({"action":"weekRankWithdrawRecord",)" + base + "}"},
        {[] { QnHttpRequest::RequestRankWithdraw("weeklyBestScore", 2, "2026-12-20"); },
         R"({"action":"weekRankWithdraw",)" + base +
             R"(,"openid":"wx-1","rankName":"weeklyBestScore","rankIndex":2,"recordDate":"2026-12-20"})"},
        {[] { QnHttpRequest::RequestCustomData("getLate"); }, R"({"action":"getLate",)" + base + "}"},
        {QnHttpRequest::RequestGameConfig, R"({"action":"getGameConfig",)" + base + "}"},
    };
    for (const Case& c : cases) EXPECT_EQ(SentBody(c.send), c.body);
}

TEST_F(CatalogueTest, BeforeInitNothingIsSent) {
    // With an openId in place, a missing one cannot be the reason that nothing goes out.
    Account().openId = "wx-1";
    QnHttpRequest::RequestLogin();
    QnHttpRequest::RequestUploadData("maxlevel", 5, false);
    QnHttpRequest::RequestRankData("bestScore", false);
    // Those that add members of their own to the base would otherwise go out without it.
    QnHttpRequest::RequestBindWx();
    QnHttpRequest::RequestPlayerData();
    QnHttpRequest::RequestWithdraw(1);
    QnHttpRequest::RequestUploadVideoEvent();
    QnHttpRequest::RequestRankWithdraw("weeklyBestScore", 1, "2026-12-20");
    Pump();
    EXPECT_EQ(server_.requestCount(), 0u);
    // An upload that was not sent leaves no entry in the window either.
    EXPECT_TRUE(QnHttpRequest::uploads().empty());
}

TEST_F(CatalogueTest, TheUploadWindowKeepsTheMostRecentUploads) {
    InitQuietly();
    // Eight more than the window holds: the values 0 to 7 drop out, so the oldest one left is 8.
    const int sent = static_cast<int>(QnHttpRequest::kUploadWindow) + 8;
    for (int i = 0; i < sent; ++i) QnHttpRequest::RequestUploadData("maxlevel", i, false);
    Pump();
    const auto& uploads = QnHttpRequest::uploads();
    ASSERT_EQ(uploads.size(), QnHttpRequest::kUploadWindow);
    EXPECT_EQ(uploads.front().value, 8);
    EXPECT_EQ(uploads.back().value, sent - 1);
}

TEST_F(CatalogueTest, InitSendsTheStartUpRequestsAndAFreshInstallLogsInAsPlayerZero) {
    QnHttpRequest::Init(std::make_unique<Game::GameRequestHelper>());
    Pump();
    EXPECT_EQ(SentActions(), (std::vector<std::string>{"login", "getLate", "getAdId", "getGameConfig"}));
    int logins = 0;
    // Bodies come in arrival order, which may differ from the sending order checked above, so the
    // login is searched for and not taken from the front.
    for (const engine::Json& body : Bodies()) {
        if (body["action"] != "login") continue;
        ++logins;
        EXPECT_EQ(body["playerid"], 0);
    }
    EXPECT_EQ(logins, 1);
}

TEST(VersionNumber, DropsTheDotsAndReadsTheRestAsDecimal) {
    EXPECT_EQ(QnRequestHelper::VersionNumber("1.2.3"), 123);
    EXPECT_EQ(QnRequestHelper::VersionNumber("1.10.2"), 1102);
    EXPECT_EQ(QnRequestHelper::VersionNumber("2"), 2);
    // Without its dot this reads "10-beta", which is not a number as a whole, so the result is 0
    // and not 10.
    EXPECT_EQ(QnRequestHelper::VersionNumber("1.0-beta"), 0);
}

}  // namespace
