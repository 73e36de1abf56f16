#pragma once
#include <string>

#include "app/runner/Automation.h"

namespace app {

// One kind of script step: the member that names it, how it is written and what it does (for --help), and
// the handler that carries it out.
struct ScriptStep {
    std::string name;
    std::string form;  // e.g. {"frames": N}
    std::string help;
    Automation::StepHandler run;
};

}  // namespace app
