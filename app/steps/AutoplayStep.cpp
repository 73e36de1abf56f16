// A step that lets the bot play whole games in the middle of a script.
#include "app/automation/Autoplay.h"
#include "app/steps/ScriptStep.h"
#include "engine/core/Log.h"

namespace app {

// The handler turns the bot's result into the step's outcome, so a script goes on after this step
// only with the requested count played.
ScriptStep AutoplayStep() {
    return {"autoplay", R"({"autoplay": N})",
            "the bot plays N whole games (reviving or not by its own draws), leaving the last game-over "
            "screen up",
            [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
                auto n = engine::AsInt32(v);
                if (!n || *n < 1) return "autoplay needs a number of games of at least 1";
                // Play may return early, so the summary is logged before the count is checked and
                // a short run still leaves its figures in the log. With 5 asked and 3 finished,
                // the step fails with "the bot finished 3 of 5 games".
                const AutoplayResult result = Autoplay(run).Play(*n);
                engine::LogLine(result.Summary());
                if (result.games < *n)
                    return "the bot finished " + std::to_string(result.games) + " of " + std::to_string(*n) +
                           " games";
                return std::nullopt;
            }};
}

}  // namespace app
