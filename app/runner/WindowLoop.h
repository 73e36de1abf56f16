#pragma once

namespace app {
class App;

// The window's main loop: polls the window's events, feeds them to the engine as input, pauses while the
// window is minimised, and steps the game at about 60 frames per second until it quits. Returns the process
// exit code.
int RunWindowed(App& app);

}  // namespace app
