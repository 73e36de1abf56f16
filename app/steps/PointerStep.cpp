/*
 * Feeds one hand-written pointer event into the engine's input queue and steps a frame so that it
 * is processed. A press, its moves and its release are separate steps, so a script can hold the
 * pointer down across other steps.
 */
#include "app/steps/ScriptStep.h"
#include "engine/scene/Input.h"

namespace app {

ScriptStep PointerStep() {
    return {
        "pointer", R"({"pointer": "down"|"drag"|"up", "x": X, "y": Y})",
        "one pointer event at screen pixel (X, Y) from the top-left corner, then one frame",
        [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
            // The handler's value is only the phase; x and y are siblings of "pointer" in the step
            // object, so they are read from the whole step.
            const engine::Json& step = run.currentStep();
            const auto x = engine::AsDouble(step.value("x", engine::Json()));
            const auto y = engine::AsDouble(step.value("y", engine::Json()));
            if (!v.is_string() || !x || !y)
                return "pointer needs \"down\", \"drag\" or \"up\" with numbers \"x\" and \"y\"";
            const std::string phase = v.get<std::string>();
            engine::Input::PointerPhase p;
            if (phase == "down")
                p = engine::Input::PointerPhase::Down;
            else if (phase == "drag")
                p = engine::Input::PointerPhase::Move;
            else if (phase == "up")
                p = engine::Input::PointerPhase::Up;
            else
                return "pointer phase must be \"down\", \"drag\" or \"up\"";
            // Script pixels count from the top-left corner, the engine's from the bottom-left.
            const float height = run.engine().screenSize().y;
            // On a screen 1280 pixels high, a script y of 100 is queued as 1180.
            run.engine().input().QueuePointer(p, {static_cast<float>(*x), height - static_cast<float>(*y)});
            run.StepFrames(1);
            return std::nullopt;
        }};
}

}  // namespace app
