#pragma once
#include <string>

namespace app {

// Whether the window just opened is on a screen someone can see. Without a display SDL falls back to its
// offscreen or dummy driver, whose window nobody sees; those count only when SDL_VIDEODRIVER asks for them
// by name (smoke tests of the window build).
bool WindowIsVisible();
// What to tell the player when no window can be shown.
std::string NoDisplayMessage(const std::string& reason);

}  // namespace app
