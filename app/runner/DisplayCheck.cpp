/*
 * Judges from SDL's current video driver whether a window can be seen, and words the message for
 * when it cannot. Call WindowIsVisible after opening the window: with no driver running it returns
 * false.
 */
#include "app/runner/DisplayCheck.h"

#include <SDL.h>

#include <cstdlib>

namespace app {

bool WindowIsVisible() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // A substring search, so a list works too: "x11,dummy" accepts the dummy driver.
    return asked && std::string(asked).find(name) != std::string::npos;
}

std::string NoDisplayMessage(const std::string& reason) {
    std::string where;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland)) where = " (neither DISPLAY nor WAYLAND_DISPLAY is set)";
    return "no display is available" + where + ", so the game window cannot open" +
           (reason.empty() ? "" : ": " + reason) +
           ".\nTo play without a window, run headless, for example: blockpuzzle --headless --autoplay 3"
           " (a bot plays three games), or see blockpuzzle --help.";
}

}  // namespace app
