#pragma once
#include "app/runner/Dump.h"

namespace app {

// Adds the game's members to the --dump report: board, tray, score, combo, process, popups, tips, analytics.
void AddReport(Dump& dump);

}  // namespace app
