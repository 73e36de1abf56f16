#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {
class App;

// Puts the host layer in place for a run, before the start-up hooks: the simulated host (the desktop
// default) set up from --host FILE, with its overlay, or none with --no-host; then the "host" and
// "hostMessage" script steps and the host's part of --dump. False with a message when the file is unusable.
bool SetUpHost(App& app, std::string& error);

// A host view is over the screen and takes every touch (an advert, a dialog): a player waits or answers.
bool HostBlocksInput();

}  // namespace app
