#pragma once

namespace app {

class Dump;

// The --dump member "requestsInFlight": HTTP requests sent and not yet answered.
void AddNetworkReport(Dump& dump);

}  // namespace app
