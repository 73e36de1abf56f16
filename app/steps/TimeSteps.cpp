// Steps that let simulated time pass.
#include "app/steps/ScriptStep.h"

namespace app {

ScriptStep FramesStep() {
    return {"frames", R"({"frames": N})", "step N frames",
            [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
                auto n = engine::AsInt32(v);
                // Zero is accepted and steps nothing; a negative or unreadable count ends the step
                // with an error before any frame runs.
                if (!n || *n < 0) return "frames needs a whole number of frames";
                run.StepFrames(*n);
                return std::nullopt;
            }};
}

ScriptStep WaitStep() {
    return {"wait", R"({"wait": SECONDS})", "step frames until SECONDS of game time have passed",
            [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
                auto s = engine::AsDouble(v);
                // The upper bound is thirty days of game time, 86400 * 30 = 2592000 seconds, and
                // it keeps a mistyped number from running almost without end. Zero is accepted.
                if (!s || *s < 0 || *s > 86400 * 30) return "wait needs a number of seconds";
                run.StepSeconds(*s);
                return std::nullopt;
            }};
}

}  // namespace app
