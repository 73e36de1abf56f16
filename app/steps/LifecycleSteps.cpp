// Steps that send the application's pause, resume and quit notices.
#include "app/steps/ScriptStep.h"

namespace app {

ScriptStep PauseStep() {
    return {"pause", R"({"pause": true})", "the application goes to the background",
            [](const engine::Json&, Automation& run) -> std::optional<std::string> {
                // A host reports each change once; a repeat must not save and report the leaving again.
                if (!run.engine().paused()) run.engine().Pause();
                return std::nullopt;
            }};
}

ScriptStep ResumeStep() {
    return {"resume", R"({"resume": true})", "the application comes back",
            [](const engine::Json&, Automation& run) -> std::optional<std::string> {
                if (run.engine().paused()) run.engine().Resume();
                return std::nullopt;
            }};
}

ScriptStep QuitStep() {
    return {"quit", R"({"quit": true})", "quit (the rest of the script is skipped)",
            [](const engine::Json&, Automation& run) -> std::optional<std::string> {
                run.engine().Quit();
                return std::nullopt;
            }};
}

}  // namespace app
