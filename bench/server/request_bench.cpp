// What one game-server request costs the main thread: building it, handing it to the worker, and later
// taking the reply, parsing it and running the response. The network time itself is not counted (the
// timer pauses while the worker talks to a loopback server).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"
#include "framework/assets/ResManager.h"
#include "framework/core/Debugger.h"
#include "server/QnHttpRequest.h"
#include "server/QnServerSetting.h"
#include "tests/support/LoopbackServer.h"

namespace {

void UseServer(const std::string& url) {
    TarnFramework::ResManager::SetContent([url](TarnFramework::ResManager& r) {
        auto setting = std::make_shared<Quillnet::QnServerSetting>();
        setting->name = "QnServerSetting";
        setting->servers = {{"com.tarn.blockpuzzle", url, 0, 0}};
        r.AddSettings(setting);
    });
}

void DrainNetwork(engine::Engine& engine) {
    auto& http = engine::net::HttpClient::Current();
    while (http.inFlight() > 0) {
        http.WaitUntilAllFinished(std::chrono::seconds(5));
        engine.Step(1.0f / 60);
    }
}

// Whole requests through the catalogue (an upload with its response), in batches of `range(0)`.
void BM_ServerRequestMainThread(benchmark::State& state) {
    LoopbackServer server;
    server.Reply(R"({"ec":0,"data":{"nickname":"","totalcash":120,"loginday":3}})");
    UseServer(server.Url("/game"));
    {
        engine::Engine engine;
        TarnFramework::Debugger::SetDebugSwitch([] { return false; });  // as in a release build
        Quillnet::QnHttpRequest::Init();
        DrainNetwork(engine);
        auto& http = engine::net::HttpClient::Current();
        const int batch = static_cast<int>(state.range(0));
        for (auto _ : state) {
            for (int i = 0; i < batch; ++i) Quillnet::QnHttpRequest::RequestUploadData("maxlevel", i, false);
            state.PauseTiming();
            http.WaitUntilAllFinished(std::chrono::seconds(5));
            state.ResumeTiming();
            engine.Step(1.0f / 60);  // delivers every reply and runs the responses
        }
        state.counters["per_request"] =
            benchmark::Counter(static_cast<double>(batch),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        TarnFramework::Debugger::SetDebugSwitch({});
    }
    TarnFramework::ResManager::SetContent({});
}
// Fixed iteration counts: the paused network time does not count towards the benchmark's minimum time.
BENCHMARK(BM_ServerRequestMainThread)->Arg(1)->Arg(32)->Iterations(300)->Unit(benchmark::kMicrosecond);

// The engine's client alone: send and deliver, no parsing.
void BM_HttpClientMainThread(benchmark::State& state) {
    LoopbackServer server;
    server.Reply(R"({"ec":0})");
    engine::Engine engine;
    auto& http = engine::net::HttpClient::Current();
    const int batch = static_cast<int>(state.range(0));
    engine::net::HttpRequest request;
    request.method = engine::net::HttpMethod::Post;
    request.url = server.Url("/game");
    request.body = R"({"action":"login","playerid":0})";
    request.headers.push_back({"Content-Type", "application/json;charset=utf-8"});
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) http.Send(request);
        state.PauseTiming();
        http.WaitUntilAllFinished(std::chrono::seconds(5));
        state.ResumeTiming();
        engine.Step(1.0f / 60);
    }
    state.counters["per_request"] =
        benchmark::Counter(static_cast<double>(batch),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HttpClientMainThread)->Arg(32)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
