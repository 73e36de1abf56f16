/*
 * Lets a script wait for network calls and lists the unfinished ones in the dump. The wait steps
 * the game one frame at a time while requests are in flight, so their results can be handled as
 * the game runs. Both parts are registered on the App, whose automation must already exist.
 */
#include "app/runner/NetworkAutomation.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/runner/App.h"
#include "engine/net/HttpClient.h"

namespace app {
namespace {

std::optional<std::string> AwaitNetwork(const engine::Json& value, Automation& run) {
    const auto seconds = engine::AsDouble(value);
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
        return "awaitNetwork needs a number of seconds of real time";
    using Clock = std::chrono::steady_clock;
    // Waits are capped at an hour, which also keeps the conversion to clock ticks in range.
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::min(*seconds, 3600.0)));
    // At least 1 ms: a 0.0005 s frame would round down to 0 and turn the wait into a busy loop.
    const auto frame = std::chrono::milliseconds(std::max(1, static_cast<int>(run.frameSeconds() * 1000)));
    auto& http = engine::net::HttpClient::Current();
    // Frames keep the pace of real time while waiting, so game time does not race ahead of the network.
    while (http.inFlight() > 0 && Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The deadline can pass after the loop's check, making `left` negative; the clamp turns
        // that into 0.
        http.WaitForCompletion(std::clamp(left, std::chrono::milliseconds(0), frame));
        run.StepFrames(1);
    }
    // Running out of time is not an error; the script goes on.
    return std::nullopt;
}

void DumpRequestsInFlight(engine::Json& out) {
    engine::Json requests = engine::Json::array();
    if (auto* http = engine::net::HttpClient::CurrentIfMade()) {
        for (const auto& call : http->inFlightCalls()) {
            const engine::net::HttpRequest& r = call->request();
            requests.push_back({{"label", r.label},
                                {"method", r.method == engine::net::HttpMethod::Post ? "POST" : "GET"},
                                {"url", r.url},
                                {"sentAt", call->sentAt()}});
        }
    }
    out["requestsInFlight"] = std::move(requests);
}

}  // namespace

void RegisterNetworkAutomation(App& app) {
    app.automation().AddStep("awaitNetwork", AwaitNetwork);
    app.dump().Add(DumpRequestsInFlight);
}

}  // namespace app
