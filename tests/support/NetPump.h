#pragma once
#include <chrono>
#include <functional>

#include "engine/Engine.h"
#include "engine/net/HttpClient.h"

// Steps `engine` frame by frame, at about the pace of real time, until `done` holds or `seconds` of real
// time have passed; false on the time limit. The frame loop itself never waits: the pause between frames
// is this helper's.
inline bool PumpUntil(engine::Engine& engine, const std::function<bool()>& done, double seconds = 5.0,
                      float frame = 1.0f / 60.0f) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        engine::net::HttpClient::Current().WaitForCompletion(std::chrono::milliseconds(5));
        engine.Step(frame);
    }
    return true;
}

// Until no request is in flight.
inline bool PumpNetwork(engine::Engine& engine, double seconds = 5.0) {
    return PumpUntil(
        engine, [] { return engine::net::HttpClient::Current().inFlight() == 0; }, seconds);
}
