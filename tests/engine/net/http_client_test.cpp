/*
 * Drives the engine's HTTP client against a server on the loopback interface and checks what game
 * code gets to see of a request. A request goes to HttpClient::Current() while an Engine is alive,
 * is carried out on a worker, and is published to its call object and callback by an engine frame.
 * A result can therefore be read only after frames have run, which the tests bring about by
 * stepping the engine themselves or through the pump helpers. The server must be given its reply
 * or handler before the request is sent, and it has to outlive the engine that talks to it.
 */
#include <gtest/gtest.h>

#include <memory>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "engine/net/ImageDownload.h"
#include "engine/render/Png.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPump.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace engine::net;

namespace {

class HttpClientTest : public ::testing::Test {
  protected:
    // Sends the request and runs frames until the call is done or the given seconds have passed.
    // Running out of time is recorded as a non-fatal failure and the unfinished call is still
    // returned, so the calling test carries on.
    std::shared_ptr<HttpCall> SendAndWait(HttpRequest request, double seconds = 5) {
        auto call = HttpClient::Current().Send(std::move(request));
        EXPECT_TRUE(PumpUntil(
            engine_, [&] { return call->done(); }, seconds))
            << "no completion";
        return call;
    }
    static HttpRequest Get(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return r;
    }

    LoopbackServer server_;  // outlives the engine, so the client's connections close first
    Engine engine_;
};

TEST_F(HttpClientTest, PostCarriesBodyAndHeaderAndCompletesOnlyInsideAFrame) {
    server_.Reply(R"({"ec":0})");
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = server_.Url("/api");
    r.body = R"({"action":"login","名":"玩家"})";
    r.headers.push_back({"Content-Type", "application/json;charset=utf-8"});
    int callbacks = 0;
    // The request is passed without a move because r.body is compared with what the server
    // received at the end of the test.
    auto call = HttpClient::Current().Send(r, [&](const HttpCall& c) {
        ++callbacks;
        EXPECT_TRUE(c.done());
    });
    EXPECT_EQ(HttpClient::Current().inFlight(), 1u);

    // This waits for the transfer without running a frame, which opens the gap the next checks
    // look at: the work is finished, yet neither the call nor the callback shows it.
    ASSERT_TRUE(HttpClient::Current().WaitForCompletion(std::chrono::seconds(5)));
    // Finished on the worker, but the game only sees it during a frame.
    EXPECT_FALSE(call->done());
    EXPECT_EQ(callbacks, 0);
    // One frame is enough to publish the finished request: it marks the call done, runs the
    // callback once and takes the request out of the in-flight count.
    engine_.Step(1.0f / 60);
    ASSERT_TRUE(call->done());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(HttpClient::Current().inFlight(), 0u);

    EXPECT_TRUE(call->result().ok()) << call->result().error;
    EXPECT_EQ(call->result().status, 200);
    EXPECT_EQ(call->result().body, R"({"ec":0})");
    const auto got = server_.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].path, "/api");
    EXPECT_EQ(got[0].body, r.body);
    EXPECT_EQ(got[0].contentType, "application/json;charset=utf-8");
}

TEST_F(HttpClientTest, GetReturnsTheResponseHeadersWhatEverTheirCase) {
    server_.Reply("hello", 200, "Thu, 17 Dec 2026 06:55:00 GMT", "text/plain");
    auto call = SendAndWait(Get(server_.Url("/time")));
    ASSERT_TRUE(call->result().ok());
    // A fatal check, because the next line dereferences the pointer and a header that is absent
    // comes back as nullptr.
    ASSERT_NE(call->result().Header("date"), nullptr);
    EXPECT_EQ(*call->result().Header("DATE"), "Thu, 17 Dec 2026 06:55:00 GMT");
    EXPECT_EQ(call->result().Header("X-Missing"), nullptr);
    EXPECT_EQ(call->result().body, "hello");
}

TEST_F(HttpClientTest, FailuresCarryAnErrorTextAndNoBody) {
    // Shared with the server's threads, which may still be streaming after the client gave up on a reply.
    auto big = std::make_shared<const std::string>(5000, 'x');
    server_.SetHandler([big](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/status500") {
            res.status = 500;
            // The error reply has a body of its own, so the empty-body check below shows that the
            // client drops it when the status is a failure.
            res.set_content("{\"ec\":0}", "application/json");
        } else if (req.path == "/big") {
            res.set_content(*big, "text/plain");
        } else if (req.path == "/bigchunked") {
            // No length up front: the cap must be enforced while the body streams in.
            res.set_chunked_content_provider("text/plain", [big](std::size_t, httplib::DataSink& sink) {
                // Five writes of 1000 bytes make 5000. The first one just reaches the cap of 1000
                // without passing it, so the refusal has to come from a later piece.
                for (int i = 0; i < 5; ++i) sink.write(big->data(), 1000);
                sink.done();
                return true;
            });
        }
    });
    struct Case {
        std::string url;
        std::string errorPart;
    };
    // The error part is a substring to look for. "onnect" matches with either case of the first
    // letter, and an empty part is found in any text, so the last two rows check just the failure
    // and the empty body.
    const Case cases[] = {
        {RefusingUrl(), "onnect"},
        {server_.Url("/status500"), "500"},
        {server_.Url("/big"), "larger than 1000 bytes"},
        {server_.Url("/bigchunked"), "larger than 1000 bytes"},
        {"file:///etc/hostname", ""},
        {"not a url at all", ""},
    };
    for (const Case& c : cases) {
        HttpRequest r = Get(c.url);
        r.maxReplyBytes = 1000;
        auto call = SendAndWait(r);
        EXPECT_FALSE(call->result().ok()) << c.url;
        EXPECT_NE(call->result().error.find(c.errorPart), std::string::npos)
            << c.url << ": " << call->result().error;
        EXPECT_TRUE(call->result().body.empty()) << c.url;
    }
}

TEST_F(HttpClientTest, AStalledServerTimesOutWhileFramesKeepRunning) {
    server_.Stall();
    HttpRequest r = Get(server_.Url("/slow"));
    r.timeoutMs = 300;
    auto call = HttpClient::Current().Send(r);
    int framesWhileWaiting = 0;
    // The frame limit keeps a call that never completes from hanging the test. With at least 2 ms
    // of sleep per turn it allows 200 seconds or more, and the fatal check after the loop then
    // reports the failure.
    while (!call->done() && framesWhileWaiting < 100'000) {
        // A frame never blocks on the request: each one returns with the call still pending.
        engine_.Step(1.0f / 60);
        // The frame that completes the call is not counted here, which is why the engine's own
        // frame count must be one higher at the end.
        if (!call->done()) ++framesWhileWaiting;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(call->done());
    // A 300 ms time-out leaves room for at most about 150 turns of 2 ms, so asking for more than
    // 20 still passes on a slow machine while catching a frame that blocks.
    EXPECT_GT(framesWhileWaiting, 20);
    EXPECT_FALSE(call->result().ok());
    EXPECT_NE(call->result().error.find("timed out"), std::string::npos) << call->result().error;

    EXPECT_EQ(engine_.time().frameCount, framesWhileWaiting + 1);
}

TEST_F(HttpClientTest, ManyRequestsInFlightAllComplete) {
    server_.SetHandler([](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.body, "text/plain");  // echo
    });
    std::vector<std::shared_ptr<HttpCall>> calls;
    for (int i = 0; i < 24; ++i) {
        HttpRequest r;
        r.method = HttpMethod::Post;
        r.url = server_.Url();
        // The index is the body and the server echoes it, so a reply delivered to the wrong call
        // would show up as a wrong number.
        r.body = std::to_string(i);
        calls.push_back(HttpClient::Current().Send(r));
    }
    // No frame has run since the first send, so even requests the worker has already finished
    // still count as in flight.
    EXPECT_EQ(HttpClient::Current().inFlight(), 24u);
    ASSERT_TRUE(PumpNetwork(engine_));
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(calls[static_cast<std::size_t>(i)]->result().body, std::to_string(i));
}

TEST_F(HttpClientTest, HeadersOnlyEndsWithoutReadingTheBody) {
    const std::string huge(4u << 20, 'x');
    server_.Reply(huge, 200, "Thu, 17 Dec 2026 06:55:00 GMT", "text/html");
    HttpRequest r = Get(server_.Url());
    r.headersOnly = true;
    // The body is 4 MiB, or 4194304 bytes, against a cap of 1024. Success here means that the cap
    // does not fail a request that wants just the headers.
    r.maxReplyBytes = 1024;
    auto call = SendAndWait(r);
    EXPECT_TRUE(call->result().ok()) << call->result().error;
    ASSERT_NE(call->result().Header("Date"), nullptr);
    EXPECT_TRUE(call->result().body.empty());
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhenAskedAndOnlyToHttp) {
    server_.SetHandler([this](const httplib::Request& req, httplib::Response& res) {
        if (req.path == "/moved") res.set_redirect(server_.Url("/final"));
        if (req.path == "/tofile") res.set_redirect("file:///etc/hostname");
        if (req.path == "/final") res.set_content("here", "text/plain");
    });
    // With maxRedirects left at its default, the redirect itself is the result and its status
    // reaches the caller.
    auto notFollowed = SendAndWait(Get(server_.Url("/moved")));
    EXPECT_EQ(notFollowed->result().status, 302);

    HttpRequest follow = Get(server_.Url("/moved"));
    follow.maxRedirects = 3;
    auto followed = SendAndWait(follow);
    EXPECT_EQ(followed->result().body, "here");

    // Redirects are allowed for this request too, so the failure comes from the target's scheme
    // and not from the redirect count.
    HttpRequest toFile = Get(server_.Url("/tofile"));
    toFile.maxRedirects = 3;
    EXPECT_FALSE(SendAndWait(toFile)->result().ok());
}

TEST_F(HttpClientTest, DownloadedImagesAreDecodedAndOtherBodiesRefused) {
    TempDir dir;
    Image picture(3, 2, {255, 0, 0, 255});
    ASSERT_TRUE(SavePng(picture, (dir.path / "p.png").string()));
    std::ifstream in(dir.path / "p.png", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string png = bytes.str();
    server_.SetHandler([&](const httplib::Request& req, httplib::Response& res) {
        // Both replies claim to be image/png, so the second can be refused only by looking at its
        // bytes.
        res.set_content(req.path == "/p.png" ? png : std::string("<html>"), "image/png");
    });

    std::shared_ptr<Image> got;
    // The starting text differs from the empty string that means success, so a callback that never
    // ran cannot pass for one. The callbacks write to these locals by reference, so the pump must
    // finish before they go out of scope.
    std::string error = "pending";
    DownloadImage(server_.Url("/p.png"), [&](std::shared_ptr<Image> image, const std::string& e) {
        got = std::move(image);
        error = e;
    });
    ASSERT_TRUE(PumpNetwork(engine_));
    ASSERT_TRUE(got);
    EXPECT_EQ(error, "");
    EXPECT_EQ(got->width(), 3);
    EXPECT_EQ(got->GetPixel(1, 1), (Rgba8{255, 0, 0, 255}));

    // The variable got still holds the first picture here, so finding it empty afterwards proves
    // that this callback ran and passed a null image.
    DownloadImage(server_.Url("/page"), [&](std::shared_ptr<Image> image, const std::string& e) {
        got = std::move(image);
        error = e;
    });
    ASSERT_TRUE(PumpNetwork(engine_));
    EXPECT_FALSE(got);
    EXPECT_EQ(error, "not an image");
}

// Does without the fixture because the engine has to be destroyed in the middle of the test, while
// the server and the flag captured by the callback live on.
TEST(HttpClientLifetime, AnEngineEndingWithRequestsInFlightAbandonsThem) {
    LoopbackServer server;
    server.Stall();
    bool called = false;
    {
        Engine engine;
        HttpRequest r;
        r.url = server.Url();
        HttpClient::Current().Send(r, [&](const HttpCall&) { called = true; });
        engine.Step(1.0f / 60);
    }
    // The stall is lifted after the engine has gone, and the flag is read last, so a callback run
    // during the shutdown would be noticed as well.
    server.Release();
    EXPECT_FALSE(called);
}

}  // namespace
