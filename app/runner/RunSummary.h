#pragma once
#include <string>

namespace app {
class App;

// One line about the run that just ended: frames, game time, the scene, objects and stored records.
std::string RunSummary(App& app);

}  // namespace app
