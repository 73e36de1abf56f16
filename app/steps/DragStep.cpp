/*
 * Turns a script's slot and square numbers into one board drag, carried out by BoardDriver.
 */
#include "app/automation/BoardDriver.h"
#include "app/steps/ScriptStep.h"

namespace app {

ScriptStep DragStep() {
    return {"drag", R"({"drag": {"slot": K, "to": SQUARE}})",
            "drag the piece in tray slot K (0-2) until its first block is over square SQUARE (0-63), release",
            [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
                if (!v.is_object()) return "drag needs {\"slot\": K, \"to\": SQUARE}";
                int32_t slot = 0, square = 0;
                if (!engine::ReadInt32(v, "slot", slot) || !engine::ReadInt32(v, "to", square))
                    return "drag needs whole numbers \"slot\" and \"to\"";
                // Only the form of the two numbers is checked above. They go on unranged, and
                // Drag's own error text, or nullopt, becomes the step's result.
                return BoardDriver(run).Drag(slot, square);
            }};
}

}  // namespace app
