#pragma once

namespace app {

class Dump;

// The --dump member "rewards": the balance as the withdrawal screen shows it, each tier's state and the
// lines of the record screen, as a player reads them.
void AddRewardsReport(Dump& dump);

}  // namespace app
