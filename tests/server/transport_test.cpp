/*
 * Sends requests through QnServerManager to a loopback HTTP server and checks both ends: what the
 * server received, and what the response object or the callbacks were told. A test sets the
 * server's reply first, then sends, and Send pumps before it returns the response. Tests that need
 * other endpoints drop the engine, change the server list and only then build a new engine.
 */
#include <gtest/gtest.h>

#include "framework/core/Debugger.h"
#include "server/QnServerManager.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/FakePlatformData.h"

using namespace Quillnet;

namespace {

// Notes what the transport hands it.
class RecordingResponse : public QnResponseOf<RecordingResponse> {
  public:
    void OnSuccess(const engine::Json& data) override {
        QnHttpResponse::OnSuccess(data);
        outcome = "success";
        reply = data;
    }
    void OnFailed(const std::string& errMsg) override {
        QnHttpResponse::OnFailed(errMsg);
        outcome = "failed:" + errMsg;
    }
    // Both handlers overwrite this, so "nothing" after a request means that neither was called.
    std::string outcome = "nothing";
    engine::Json reply;
};

engine::Json Login() {
    return engine::Json{{"action", "login"}, {"playerid", 0}};
}

class TransportTest : public ServerFixture {
  protected:
    // The response is shared with the transport, so the test can still read it once the request is
    // over.
    std::shared_ptr<RecordingResponse> Send(const engine::Json& body = Login()) {
        auto response = std::make_shared<RecordingResponse>();
        QnServerManager::Instance()->Request(body, response);
        Pump();
        return response;
    }
};

TEST_F(TransportTest, PostsTheCompactBodyAsUtf8JsonToTheEndpoint) {
    server_.Reply(R"({"ec":0})");
    Send(engine::Json{{"action", "updatePlayerData"}, {"info", "{\"nickname\":\"玩家\"}"}});
    const auto got = server_.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/game");
    EXPECT_EQ(got[0].contentType, "application/json;charset=utf-8");
    EXPECT_EQ(got[0].body, R"({"action":"updatePlayerData","info":"{\"nickname\":\"玩家\"}"})");
    EXPECT_TRUE(log_.Contains(R"(网络请求:{"action":"updatePlayerData")"));
}

// When "ec" isn't zero, "status" is the error text if present, else "ec" itself:
// {"ec":1,"status":-5} gives -5 and {"ec":-3} gives -3. A body that isn't a JSON object with an
// "ec" calls neither handler. An HTTP error counts before the body, so status 500 fails despite
// "ec" 0.
TEST_F(TransportTest, RepliesAreClassifiedByEc) {
    struct Case {
        std::string reply;
        int status;
        std::string outcome;
    };
    const Case cases[] = {
        {R"({"ec":0,"playerid":7})", 200, "success"},
        {R"({"ec":"0"})", 200, "success"},
        {R"({"ec":1,"status":-5})", 200, "failed:-5"},
        {R"({"ec":1,"status":"-6"})", 200, "failed:-6"},
        {R"({"ec":-3})", 200, "failed:-3"},
        {R"({"ec":"busy"})", 200, "failed:busy"},  // not an integer: never a success
        {R"({"ec":true})", 200, "failed:true"},
        {R"({"playerid":7})", 200, "nothing"},  // no "ec"
        {R"(plain text)", 200, "nothing"},
        {R"([{"ec":0}])", 200, "nothing"},
        {R"({"ec":0)", 200, "nothing"},  // cut short
        {R"({"ec":0})", 500, "failed:HTTP/1.1 500 Internal Server Error"},
    };
    for (const Case& c : cases) {
        server_.Reply(c.reply, c.status);
        auto response = Send();
        EXPECT_EQ(response->outcome, c.outcome) << c.reply;
        if (c.outcome == "success") {
            EXPECT_EQ(response->reply, engine::ParseJson(c.reply).value()) << c.reply;
        }
    }
}

TEST_F(TransportTest, TheObserverHearsEveryCompletedRequest) {
    std::vector<std::string> heard;
    QnServerManager::requestCallback = [&](const std::string& text) { heard.push_back(text); };
    server_.Reply(R"({"ec":0,"a":{"b":1}})");
    Send();
    server_.Reply("", 404);
    Send();
    ASSERT_EQ(heard.size(), 2u);
    // The reply is printed with one space of indent per level and keeps the order it was sent in:
    // "ec" stays ahead of "a".
    EXPECT_EQ(heard[0], "请求成功 action:login \n {\n \"ec\": 0,\n \"a\": {\n  \"b\": 1\n }\n}");
    EXPECT_EQ(heard[1], "请求失败 action:login \n errorMsg:HTTP/1.1 404 Not Found");
}

TEST_F(TransportTest, TransportFailuresReachOnFailedOnce) {
    // Short for the stalled request only; it is raised again below so that the large reply is
    // judged by its size and not by time.
    QnServerManager::timeoutMs = 300;
    server_.Stall();
    auto stalled = Send();
    QnServerManager::timeoutMs = 10'000;
    EXPECT_NE(stalled->outcome.find("timed out"), std::string::npos) << stalled->outcome;
    // The server's handler is still blocked on the stalled request and goes on only after this.
    server_.Release();

    // 2u << 20 is 2,097,152 spaces in front of a valid success reply, so nothing but the size can
    // make it fail.
    server_.Reply(std::string(2u << 20, ' ') + R"({"ec":0})");
    EXPECT_NE(Send()->outcome.find("larger than"), std::string::npos);
    EXPECT_EQ(server_.requestCount(), 2u);  // no retries
}

TEST_F(TransportTest, AServerThatIsDownFailsTheRequest) {
    engine_.reset();
    UseServers({{engine::Application::identifier(), RefusingUrl(), 0, 0}});
    engine_ = std::make_unique<engine::Engine>();
    auto response = Send();
    // Finding the prefix at position 0 means the text starts with it. The wording after it isn't
    // fixed here, only that there is some.
    EXPECT_EQ(response->outcome.rfind("failed:", 0), 0u);
    EXPECT_GT(response->outcome.size(), std::string("failed:").size());
}

// The matching entry stands second in the first list, so taking it shows that the package decides
// and not the position. In the second list neither matches and the first entry is used.
TEST_F(TransportTest, TheEntryForThisPackageIsChosenElseTheFirst) {
    LoopbackServer other;
    other.Reply(R"({"ec":0})");
    server_.Reply(R"({"ec":0})");
    engine_.reset();
    UseServers({{"com.example.other", other.Url("/other"), 0, 0},
                {engine::Application::identifier(), server_.Url("/mine"), 0, 0}});
    engine_ = std::make_unique<engine::Engine>();
    Send();
    EXPECT_EQ(other.requestCount(), 0u);
    // Must stop the test on failure, because the next line reads the first element.
    ASSERT_EQ(server_.requestCount(), 1u);
    EXPECT_EQ(server_.received()[0].path, "/mine");

    engine_.reset();
    UseServers({{"com.example.other", other.Url("/other"), 0, 0},
                {"com.example.third", server_.Url("/third"), 0, 0}});
    engine_ = std::make_unique<engine::Engine>();
    Send();
    EXPECT_EQ(other.requestCount(), 1u);
    engine_.reset();  // the client's connections close before `other` goes
}

TEST_F(TransportTest, NothingIsSentWhenTheRequestCannotBe) {
    // An untrusted device: not even the response hears of it.
    SetPlatformData({{"kDeviceUntrusted", true}});
    auto untrusted = Send();
    EXPECT_EQ(untrusted->outcome, "nothing");
    EXPECT_TRUE(log_.Contains("设备异常！！！"));
    // Takes the device mark away again; otherwise the sends below would end at that same check and
    // their own errors would not show.
    SetPlatformData(engine::Json::object());

    EXPECT_EQ(Send(engine::Json())->outcome, "failed:requestData is null!");
    QnServerManager::Instance()->Request(engine::Json(), nullptr);  // no response: nothing to tell

    engine_.reset();
    UseServers({});
    engine_ = std::make_unique<engine::Engine>();
    EXPECT_EQ(Send()->outcome, "failed:no server endpoint configured");
    // Counts over the whole test, so it covers the untrusted device and the null bodies too.
    EXPECT_EQ(server_.requestCount(), 0u);
}

// This form doesn't judge "ec": a reply with 5, a failure for a response object, arrives here as
// an ordinary reply. An array is dropped without calling either callback.
TEST_F(TransportTest, ThePlainEntryPointHandsOverAnyObjectReply) {
    server_.Reply(R"({"ec":5,"x":1})");
    engine::Json got;
    std::string failure;
    QnServerManager::Instance()->Request(
        Login(), [&](const engine::Json& reply) { got = reply; }, [&](const std::string& e) { failure = e; });
    Pump();
    EXPECT_EQ(got, (engine::Json{{"ec", 5}, {"x", 1}}));

    server_.Reply("[1]");
    // Clears the first reply, so that a null afterwards proves the callback wasn't called again.
    got = nullptr;
    QnServerManager::Instance()->Request(
        Login(), [&](const engine::Json& reply) { got = reply; }, [&](const std::string& e) { failure = e; });
    Pump();
    EXPECT_TRUE(got.is_null());
    EXPECT_TRUE(failure.empty());
}

}  // namespace
