/*
 * Feeds hand-written JSON straight into the response objects' OnSuccess and OnFailed and checks
 * the effect on the shared account, the events, the shown tips and the requests sent in turn. The
 * replies under test don't travel over HTTP; the loopback server is there to take the follow-up
 * requests. SetUp starts the request layer and then empties the records, so a test sees only its
 * own traffic. A test presets the account fields it cares about, subscribes to an event, calls the
 * response and compares.
 */
#include <gtest/gtest.h>

#include "framework/ui/GameTips.h"
#include "game/flow/GameRequestHelper.h"
#include "server/QnHttpResponseEvent.h"
#include "server/responses/AccountResponses.h"
#include "server/responses/ConfigResponses.h"
#include "server/responses/RankResponses.h"
#include "server/responses/WithdrawResponses.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/FakePlatformData.h"

using namespace Quillnet;
using engine::Json;

namespace {

class ResponsesTest : public ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // Set before Init so that whatever it sends gets a nonzero "ec", which counts as a
        // failure. The same answer meets the follow-ups in the tests, so their replies don't
        // overwrite the account values being checked.
        server_.Reply(R"({"ec":1})");
        QnHttpRequest::Init(std::make_unique<Game::GameRequestHelper>());
        // Pump must come before the clearing: a startup request still under way would otherwise be
        // recorded later and turn up in the test's FollowUps.
        Pump();
        server_.ClearReceived();
        log_.lines.clear();
    }
    // Follow-up requests the response sent, in sending order.
    std::vector<std::string> FollowUps() {
        Pump();
        return SentActions();
    }
    // Copies the engine's list into a std::vector, so that it compares with a plain vector of
    // expected flags.
    std::vector<int32_t> Flags() {
        const auto& list = Account().withdrawRecord;
        return {list.begin(), list.end()};
    }
    const std::vector<std::string>& Tips() { return TarnFramework::GameTips::Instance()->shown(); }
    // The text must be valid JSON, as value() is taken without a check.
    static Json Parse(const char* text) { return engine::ParseJson(text).value(); }
};

// The id comes as the string "77" and must end up as the integer 77, in the account as well as in
// the event.
TEST_F(ResponsesTest, LoginStoresThePlayerIdAndAsksForTheAccount) {
    int raised = -1;
    QnHttpResponseEvent::onLoginSuccess.Add([&](int id) { raised = id; }, this);
    LoginResponse().OnSuccess(Parse(R"({"ec":0,"playerid":"77"})"));
    EXPECT_EQ(Account().playerId, 77);
    EXPECT_EQ(raised, 77);
    EXPECT_EQ(FollowUps(),
              (std::vector<std::string>{"getPlayerData", "getWithdrawConfig", "getWeekRankWithdrawConfig",
                                        "getWeekRankCanWithdrawData"}));
    // Each follow-up carries the new id, so the response has to store it before it builds these
    // requests.
    for (const Json& body : Bodies()) EXPECT_EQ(body["playerid"], 77);
}

// A missing id, a fraction and a failed login all leave the earlier id 5 in place. 1.5 is refused,
// not cut down to 1.
TEST_F(ResponsesTest, LoginWithoutAUsablePlayerIdChangesNothing) {
    Account().playerId = 5;
    bool raised = false;
    QnHttpResponseEvent::onLoginSuccess.Add([&](int) { raised = true; }, this);
    LoginResponse().OnSuccess(Parse(R"({"ec":0})"));
    LoginResponse().OnSuccess(Parse(R"({"ec":0,"playerid":1.5})"));
    LoginResponse().OnFailed("-1");
    EXPECT_EQ(Account().playerId, 5);
    EXPECT_FALSE(raised);
    EXPECT_TRUE(FollowUps().empty());
}

// The event is raised for both binds. Only a reply with "oldPlayerid" changes the id, here from 9
// to 3, and only then is the account's data requested again.
TEST_F(ResponsesTest, BindingAnOpenidWithAnEarlierAccountSwitchesToIt) {
    int raised = 0;
    QnHttpResponseEvent::onBindWechatSuccess.Add([&] { ++raised; }, this);
    Account().playerId = 9;
    BindWechatResponse().OnSuccess(Parse(R"({"ec":0})"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Account().playerId, 9);
    // FollowUps pumps here, so a request wrongly sent by the first bind fails this check and isn't
    // mixed up with those of the second.
    EXPECT_TRUE(FollowUps().empty());

    BindWechatResponse().OnSuccess(Parse(R"({"ec":0,"oldPlayerid":3})"));
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Account().playerId, 3);
    EXPECT_EQ(FollowUps(),
              (std::vector<std::string>{"getPlayerData", "getWithdrawConfig", "getWeekRankWithdrawConfig"}));
}

TEST_F(ResponsesTest, PlayerDataFillsTheAccountAndRaisesTheDataObject) {
    // Four flags go in and three come back, so the check below shows that the list is replaced and
    // not merged by position.
    Account().withdrawRecord = engine::List<int32_t>{0, 0, 0, 0};
    Account().totalPay = 70;
    Json raised;
    QnHttpResponseEvent::onGetPlayerData.Add([&](const Json& d) { raised = d; }, this);
    // "loginday" is a string on purpose: integers are accepted in quotes too. The flags sit one
    // level deeper, under "cash".
    GetPlayerDataResponse().OnSuccess(Parse(R"({"ec":0,"data":{
        "maxlevel":900,"loginday":"4","continuousloginday":2,"totalcash":1234,"videonum":11,
        "openid":"wx-9","withdrawalrecord":{"cash":[1,0,1]},"totalpay":999,"bestScore":300}})"));
    EXPECT_EQ(Account().maxLevel, 900);
    EXPECT_EQ(Account().loginDay, 4);
    EXPECT_EQ(Account().continuousLoginDay, 2);
    EXPECT_EQ(Account().totalCash, 1234);
    EXPECT_EQ(Account().videoNum, 11);
    EXPECT_EQ(Account().openId, "wx-9");
    EXPECT_EQ(Flags(), (std::vector<int32_t>{1, 0, 1}));
    EXPECT_EQ(Account().totalPay, 70);  // "totalpay" of player data is not the record's
    // The event gets the inner "data" object, not the whole reply, so "bestScore" is found at its
    // top level.
    EXPECT_EQ(raised["bestScore"], 300);
}

// Without an object in "data" the event stays silent. With one, members are judged one by one:
// "totalcash" 12.5 is refused and 500 stays, while "videonum" 3 from the same reply is stored.
TEST_F(ResponsesTest, MalformedPlayerDataKeepsTheLastGoodValues) {
    Account().totalCash = 500;
    Account().withdrawRecord = engine::List<int32_t>{1};
    bool raised = false;
    QnHttpResponseEvent::onGetPlayerData.Add([&](const Json&) { raised = true; }, this);
    GetPlayerDataResponse().OnSuccess(Parse(R"({"ec":0})"));
    EXPECT_FALSE(raised);
    GetPlayerDataResponse().OnSuccess(Parse(R"({"ec":0,"data":[1]})"));
    EXPECT_FALSE(raised);
    GetPlayerDataResponse().OnSuccess(
        Parse(R"({"ec":0,"data":{"totalcash":12.5,"withdrawalrecord":{"cash":[1,"x"]},"videonum":3}})"));
    EXPECT_TRUE(raised);
    EXPECT_EQ(Account().totalCash, 500);
    EXPECT_EQ(Flags(), (std::vector<int32_t>{1}));
    EXPECT_EQ(Account().videoNum, 3);
    EXPECT_TRUE(log_.Contains("\"totalcash\" has the wrong type"));
}

TEST_F(ResponsesTest, NicknameAndAvatarFollowThePlatform) {
    // One row is what the server stored, what the platform reports, what the account must hold
    // afterwards and whether the value is sent back. A platform value wins when it isn't empty,
    // and is uploaded only if it differs from the server's.
    struct Case {
        const char* server;
        const char* platform;
        const char* expected;
        bool uploaded;
    };
    const Case nicknames[] = {
        {"小明", "小明", "小明", false}, {"小明", "", "游客12", false},  {"", "", "游客12", false},
        {"", "小红", "小红", true},      {"小明", "小红", "小红", true},
    };
    // The guest name is built from this id: 游客 followed by 12. It is used whenever the platform
    // has no name, even if the server has one.
    Account().playerId = 12;
    for (const Case& c : nicknames) {
        SetPlatformData({{"kNickname", c.platform}});
        // The list of uploads keeps growing across the rows, so only growth during this reply
        // tells whether this row uploaded.
        const std::size_t before = QnHttpRequest::uploads().size();
        GetPlayerDataResponse().OnSuccess(Json{{"ec", 0}, {"data", {{"nickname", c.server}}}});
        EXPECT_EQ(Account().nickname, c.expected) << c.server << " / " << c.platform;
        EXPECT_EQ(QnHttpRequest::uploads().size() > before, c.uploaded) << c.server << " / " << c.platform;
    }
    GetPlayerDataResponse().OnSuccess(Parse(R"({"ec":0,"data":{"nickname":null}})"));
    EXPECT_EQ(Account().nickname, "小红");  // the platform still has a name

    // The order of these rows matters: the third expects the address stored by the second, since
    // an empty platform value takes neither the server's 3.png nor a default.
    const Case avatars[] = {
        {"http://a/1.png", "http://a/1.png", "http://a/1.png", false},
        {"http://a/1.png", "http://a/2.png", "http://a/2.png", true},
        {"http://a/3.png", "", "http://a/2.png", false},  // nothing known: unchanged
    };
    for (const Case& c : avatars) {
        SetPlatformData({{"kAvatarUrl", c.platform}});
        const std::size_t before = QnHttpRequest::uploads().size();
        GetPlayerDataResponse().OnSuccess(Json{{"ec", 0}, {"data", {{"avatarurl", c.server}}}});
        EXPECT_EQ(Account().avatarUrl, c.expected) << c.server << " / " << c.platform;
        EXPECT_EQ(QnHttpRequest::uploads().size() > before, c.uploaded) << c.server << " / " << c.platform;
    }
    // The third row uploaded nothing, so the newest upload is still that of the second.
    EXPECT_EQ(QnHttpRequest::uploads().back().key, "avatarurl");
    EXPECT_EQ(QnHttpRequest::uploads().back().value, "http://a/2.png");
}

// The number given to the constructor comes back through the event, 2 and then 1. The totals are
// taken from the reply, and "500" in quotes is as good as a number.
TEST_F(ResponsesTest, AWithdrawalSetsTheServerTotalsAndTellsThePlayer) {
    int raised = -1;
    QnHttpResponseEvent::onWithdrawSuccess.Add([&](int id) { raised = id; }, this);
    Account().totalCash = 900;
    WithdrawResponse(2).OnSuccess(Parse(R"({"ec":0,"totalcash":400,"totalpay":"500"})"));
    EXPECT_EQ(Account().totalCash, 400);
    EXPECT_EQ(Account().totalPay, 500);
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Tips().back(), "提现成功!");

    // A reply missing the balance must not wipe it.
    WithdrawResponse(1).OnSuccess(Parse(R"({"ec":0,"totalpay":600})"));
    EXPECT_EQ(Account().totalCash, 400);
    EXPECT_EQ(Account().totalPay, 600);
    EXPECT_EQ(raised, 1);
}

// The two responses have separate tables, so "-5" is a low balance in one and an unknown ranking
// in the other. They also differ on codes outside the table: a withdrawal shows the code itself, a
// prize withdrawal shows an empty tip.
TEST_F(ResponsesTest, RefusedWithdrawalsShowTheirTips) {
    const std::pair<const char*, const char*> withdraw[] = {
        {"-1", "超过该门槛提现次数上限!"},
        {"-2", "累计登录天数不够!"},
        {"-3", "观看视频次数不够!"},
        {"-4", "游戏等级不够!"},
        {"-5", "余额不足!"},
        {"-6", "超过该门槛提现总金额上限!"},
        {"-7", "-7"},
        {"Timeout", "Timeout"},
    };
    // No two rows here expect the same text, so a refusal that adds no tip leaves the previous
    // row's tip last and fails.
    for (const auto& [code, tip] : withdraw) {
        WithdrawResponse(0).OnFailed(code);
        EXPECT_EQ(Tips().back(), tip) << code;
    }
    const std::pair<const char*, const char*> prize[] = {
        {"-1", "缺少参数"},
        {"-2", "该玩家不存在"},
        {"-3", "微信openid与绑定的openid不符合"},
        {"-4", "服务器出错"},
        {"-5", "该排行榜不存在"},
        {"-6", "该周排行榜记录已领取"},
        {"-7", "超过有效领取日期"},
        {"-8", "没有该周排行榜记录"},
        {"-9", ""},
        {"Couldn't connect to server", ""},
    };
    for (const auto& [code, tip] : prize) {
        RankWithdrawResponse().OnFailed(code);
        EXPECT_EQ(Tips().back(), tip) << code;
    }
}

TEST_F(ResponsesTest, APrizeWithdrawalTakesTheNewTotalWhenSent) {
    int raised = 0;
    QnHttpResponseEvent::onRankWithdrawSuccess.Add([&] { ++raised; }, this);
    Account().totalPay = 100;
    RankWithdrawResponse().OnSuccess(Parse(R"({"ec":0})"));
    EXPECT_EQ(Account().totalPay, 100);
    RankWithdrawResponse().OnSuccess(Parse(R"({"ec":0,"totalpay":350})"));
    EXPECT_EQ(Account().totalPay, 350);
    RankWithdrawResponse().OnSuccess(Parse(R"({"ec":0,"totalpay":"lots"})"));
    EXPECT_EQ(Account().totalPay, 350);  // not an integer: the last good total stays
    // The event doesn't depend on the total: all three successes raise it, though only one carried
    // a usable number.
    EXPECT_EQ(raised, 3);
}

// Replies with the wrong shape, such as an array for "withdrawConfig", an object for "data" or no
// member at all, must leave no entry. Custom data and rank data are the exception: they are handed
// on whole, "ec" included.
TEST_F(ResponsesTest, ListRepliesRaiseTheirMemberOnlyWhenItHasTheRightForm) {
    std::vector<std::string> raised;
    // Makes a listener that records its tag followed by the compact JSON, so "wc" with {"1":{}}
    // becomes wc{"1":{}}. It holds `raised` by reference and so may run only while this test's
    // body does.
    auto note = [&](const char* name) {
        return [&raised, name](const Json& j) { raised.push_back(name + j.dump()); };
    };
    QnHttpResponseEvent::onWithdrawConfig.Add(note("wc"), this);
    QnHttpResponseEvent::onRankWithdrawConfig.Add(note("rc"), this);
    QnHttpResponseEvent::onWithdrawRecord.Add(note("wr"), this);
    QnHttpResponseEvent::onRankWithdrawRecord.Add(note("rr"), this);
    QnHttpResponseEvent::onGetRankRewardData.Add(note("rw"), this);
    QnHttpResponseEvent::onGetGameConfig.Add(note("gc"), this);
    QnHttpResponseEvent::onGetCustomData.Add(note("cd"), this);
    // This event also passes on the name and the flag given to the response's constructor, so the
    // entry spells out both.
    QnHttpResponseEvent::onGetRankData.Add(
        [&](const Json& j, const std::string& name, bool onlyMe) {
            raised.push_back("rank " + name + (onlyMe ? " me " : " page ") + j.dump());
        },
        this);

    WithdrawConfigResponse().OnSuccess(Parse(R"({"ec":0,"withdrawConfig":{"1":{}}})"));
    WithdrawConfigResponse().OnSuccess(Parse(R"({"ec":0,"withdrawConfig":[1]})"));
    RankWithdrawConfigResponse().OnSuccess(Parse(R"({"ec":0,"withdrawConfig":{"weeklyBestScore":[]}})"));
    WithdrawRecordResponse().OnSuccess(Parse(R"({"ec":0,"data":[]})"));
    WithdrawRecordResponse().OnSuccess(Parse(R"({"ec":0,"data":{}})"));
    RankWithdrawRecordResponse().OnSuccess(Parse(R"({"ec":0,"data":[1]})"));
    RankRewardDataResponse().OnSuccess(Parse(R"({"ec":0})"));
    RankRewardDataResponse().OnSuccess(Parse(R"({"ec":0,"data":[{"cash":5}]})"));
    GetGameConfigResponse().OnSuccess(Parse(R"({"ec":0,"gameConfig":{"version":"2"}})"));
    GetGameConfigResponse().OnSuccess(Parse(R"({"ec":0})"));
    GetCustomDataResponse().OnSuccess(Parse(R"({"ec":0,"late":1})"));
    RankDataResponse("bestScore", true).OnSuccess(Parse(R"({"ec":0})"));
    // An upload's reply raises none of the events subscribed above, so it adds nothing to the
    // list.
    UploadUserDataResponse().OnSuccess(Parse(R"({"ec":0})"));
    // One vector for all events checks the order and the absence of extra entries along with the
    // contents.
    EXPECT_EQ(raised, (std::vector<std::string>{"wc{\"1\":{}}", "rc{\"weeklyBestScore\":[]}", "wr[]", "rr[1]",
                                                "rw[{\"cash\":5}]", "gc{\"version\":\"2\"}",
                                                "cd{\"ec\":0,\"late\":1}", "rank bestScore me {\"ec\":0}"}));
}

}  // namespace
