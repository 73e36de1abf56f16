#include "app/runner/Automation.h"

#include <algorithm>
#include <cmath>

namespace app {

Automation::Automation(engine::Engine& engine, float frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds) {}

void Automation::AddStep(const std::string& key, StepHandler handler) {
    steps_[key] = std::move(handler);
}

void Automation::StepFrames(int frames) {
    for (int i = 0; i < frames && !quit(); ++i) {
        engine_.Step(frameSeconds_);
        ++framesRun_;
    }
}

void Automation::SettleFirstScene() {
    constexpr int kMostFrames = 10;
    for (int i = 0; i < kMostFrames && engine_.activeScene().buildIndex < 0 && !quit(); ++i) StepFrames(1);
    // A loaded scene's objects run their Start in the next frame.
    StepFrames(1);
}

void Automation::StepSeconds(double seconds) {
    // In whole frames, counted wide: a long wait at a short frame is more frames than an int holds.
    const double frames = std::ceil(seconds / frameSeconds_ - 1e-6);
    if (!(frames > 0)) return;
    const auto total = static_cast<int64_t>(std::min(frames, 1e15));
    for (int64_t done = 0; done < total && !quit(); done += 1000000)
        StepFrames(static_cast<int>(std::min<int64_t>(1000000, total - done)));
}

std::optional<std::string> Automation::RunStep(const engine::Json& step) {
    if (!step.is_object() || step.empty()) return "a step is an object naming what to do";
    // The first member names the step; some steps carry more members ("pointer" with "x" and "y").
    auto first = step.begin();
    const std::string& key = first.key();
    const engine::Json& value = first.value();
    auto it = steps_.find(key);
    if (it == steps_.end()) return "unknown step \"" + key + "\"";
    current_ = &step;
    auto result = it->second(value, *this);
    current_ = nullptr;
    return result;
}

std::optional<std::string> Automation::RunScript(const engine::Json& script) {
    if (!script.is_array()) return "the script is not a JSON array of steps";
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (quit()) break;
        if (auto error = RunStep(script[i]))
            return "step " + std::to_string(i + 1) + " " + engine::DumpJson(script[i]) + ": " + *error;
    }
    return std::nullopt;
}

}  // namespace app
