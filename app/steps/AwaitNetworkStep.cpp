// {"awaitNetwork": S}: frames run until no request is in flight or S seconds of real time have passed.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/steps/ScriptStep.h"
#include "engine/net/HttpClient.h"

namespace app {

ScriptStep AwaitNetworkStep() {
    return {"awaitNetwork", R"({"awaitNetwork": SECONDS})",
            "step frames until no HTTP request is in flight or SECONDS of real time have passed",
            [](const engine::Json& value, Automation& run) -> std::optional<std::string> {
                const auto seconds = engine::AsDouble(value);
                if (!seconds || !std::isfinite(*seconds) || *seconds < 0)
                    return "awaitNetwork needs a number of seconds of real time";
                using Clock = std::chrono::steady_clock;
                const auto deadline =
                    Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(std::min(*seconds, 3600.0)));
                const auto frame =
                    std::chrono::milliseconds(std::max(1, static_cast<int>(run.frameSeconds() * 1000)));
                auto& http = engine::net::HttpClient::Current();
                // Frames keep the pace of real time while waiting, so game time does not race ahead of the
                // network.
                while (http.inFlight() > 0 && Clock::now() < deadline) {
                    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
                    http.WaitForCompletion(std::clamp(left, std::chrono::milliseconds(0), frame));
                    run.StepFrames(1);
                }
                return std::nullopt;
            }};
}

}  // namespace app
