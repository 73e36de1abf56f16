#pragma once

namespace app {

class App;

// The network's part of the automation interface: the {"awaitNetwork": S} step and the requests still in
// flight in the --dump report.
void RegisterNetworkAutomation(App& app);

}  // namespace app
