#pragma once

namespace engine {

// What the game asks of the device's frame loop and screen. The window loop and the host read them.
struct AppSettings {
    // Frames per second the loop aims at; 0 is the platform's default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // The screen stays on while the game runs.
    static bool screenNeverSleeps();
    static void SetScreenNeverSleeps(bool on);
};

}  // namespace engine
