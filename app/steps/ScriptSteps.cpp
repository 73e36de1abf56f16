#include "app/steps/ScriptSteps.h"

namespace app {

// Each step lives in its own file; a new one is its factory declared here and one line in the list.
ScriptStep FramesStep();
ScriptStep WaitStep();
ScriptStep PauseStep();
ScriptStep ResumeStep();
ScriptStep QuitStep();
ScriptStep DragStep();
ScriptStep PointerStep();
ScriptStep TapStep();
ScriptStep AwaitNetworkStep();
ScriptStep HostStep();
ScriptStep HostMessageStep();
ScriptStep AutoplayStep();

const std::vector<ScriptStep>& ScriptSteps() {
    // One step a line.
    // clang-format off
    static const std::vector<ScriptStep> steps = {
        FramesStep(),
        WaitStep(),
        PauseStep(),
        ResumeStep(),
        QuitStep(),
        DragStep(),
        PointerStep(),
        TapStep(),
        AwaitNetworkStep(),
        HostStep(),
        HostMessageStep(),
        AutoplayStep(),
    };
    // clang-format on
    return steps;
}

void AddScriptSteps(Automation& automation) {
    for (const ScriptStep& step : ScriptSteps()) automation.AddStep(step.name, step.run);
}

}  // namespace app
