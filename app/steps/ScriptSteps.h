#pragma once
#include <vector>

#include "app/steps/ScriptStep.h"

namespace app {

// Every step a script may use, in the order --help lists them.
const std::vector<ScriptStep>& ScriptSteps();
// Makes them all available to a run.
void AddScriptSteps(Automation& automation);

}  // namespace app
