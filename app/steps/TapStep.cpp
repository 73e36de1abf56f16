#include "app/automation/BoardDriver.h"
#include "app/steps/ScriptStep.h"

namespace app {

ScriptStep TapStep() {
    return {"tap", R"({"tap": "OBJECT_NAME"})",
            "press the first active UI object of that name through the real input path",
            [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
                if (!v.is_string()) return "tap needs the name of a UI object";
                return BoardDriver(run).Tap(v.get<std::string>());
            }};
}

}  // namespace app
