/*
 * Runs the engine against the real clock. Each pass polls the window, queues the input, settles
 * the pause state, steps the engine by the time elapsed and sleeps out the rest of the frame.
 * Input is queued before Step so that the same pass can use it. Minimising takes another path:
 * WatchLifecycle only sets a flag, and the loop turns a change of that flag into Pause or Resume.
 */
#include "app/runner/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/App.h"
#include "engine/Engine.h"
#include "engine/core/AppSettings.h"
#include "engine/render/Display.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/Input.h"

namespace app {

namespace {
// Minimise and restore arrive through SDL's event watch, which sees every event as it is queued, so the
// display's own polling need not know about them.
int WatchLifecycle(void* userdata, SDL_Event* e) {
    // SDL may call a watch from another thread, so it touches nothing but this atomic and leaves
    // the engine to the loop.
    auto* hidden = static_cast<std::atomic<int>*>(userdata);
    if (e->type == SDL_APP_WILLENTERBACKGROUND ||
        (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_MINIMIZED))
        hidden->store(1);
    else if (e->type == SDL_APP_DIDENTERFOREGROUND ||
             (e->type == SDL_WINDOWEVENT &&
              (e->window.event == SDL_WINDOWEVENT_RESTORED || e->window.event == SDL_WINDOWEVENT_SHOWN)))
        hidden->store(0);
    return 1;
}
}  // namespace

int RunWindowed(App& app) {
    std::string error;
    // A window that is already open is reused; failing to open one ends the run with exit code 1.
    if (!app.display() && !app.OpenWindow(error)) {
        std::fprintf(stderr, "blockpuzzle: %s\n", error.c_str());
        return 1;
    }
    engine::Engine& e = app.engine();
    engine::Display& display = *app.display();
    std::atomic<int> hidden{0};
    SDL_AddEventWatch(WatchLifecycle, &hidden);
    using Clock = std::chrono::steady_clock;
    constexpr float kMaxStep = 0.1f;  // a stall (dragging the window, a debugger) must not jump the game
    std::vector<engine::InputEvent> events;
    bool paused = false;
    auto last = Clock::now();
    // --seconds also bounds a windowed run (smoke tests of the real window).
    const double limit = app.options().seconds ? *app.options().seconds : -1.0;
    while (!e.quitRequested()) {
        // A negative limit means none was given. With --seconds 0 the run ends before its first
        // step.
        if (limit >= 0 && e.time().unscaledTime >= limit) {
            e.Quit();
            break;
        }
        const auto frameStart = Clock::now();
        events.clear();
        display.PollEvents(events);
        const float height = e.screenSize().y;
        for (const engine::InputEvent& ev : events) {
            using T = engine::InputEvent::Type;
            using P = engine::Input::PointerPhase;
            switch (ev.type) {
                case T::PointerDown:
                    // Window y counts down from the top and the engine's counts up from the
                    // bottom: at height 800, a press at y 100 is queued as 700. Buttons other than
                    // 0 are ignored.
                    if (ev.button == 0) e.input().QueuePointer(P::Down, {ev.x, height - ev.y});
                    break;
                case T::PointerMove:
                    // Moves count only while held, so hovering does not reach the game as a drag.
                    if (ev.held) e.input().QueuePointer(P::Move, {ev.x, height - ev.y});
                    break;
                case T::PointerUp:
                    if (ev.button == 0) e.input().QueuePointer(P::Up, {ev.x, height - ev.y});
                    break;
                case T::KeyDown:
                    if (ev.key == engine::Key::Back) e.input().QueueBackKey();
                    break;
                case T::Resized:
                    // A size with a zero side is ignored and the last usable one stays.
                    if (ev.width > 0 && ev.height > 0)
                        e.SetScreenSize({static_cast<float>(ev.width), static_cast<float>(ev.height)});
                    break;
                case T::Quit:
                    e.Quit();
                    break;
            }
        }
        if (e.quitRequested()) break;
        // Acts only on a change, so Pause and Resume alternate; a minimise undone between two
        // passes goes unnoticed.
        if (hidden.load() != paused) {
            paused = hidden.load();
            if (paused)
                e.Pause();
            else
                e.Resume();
        }
        const auto now = Clock::now();
        // After a stall of 2 s the game advances by 0.1 s and the rest is dropped.
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxStep);
        // Also updated while paused; otherwise the first step after a resume would count the pause
        // as elapsed time.
        last = now;
        if (paused) {
            // Events are still polled between these sleeps, so a quit or a restore gets through
            // while paused.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        e.Step(dt);
        // Without vsync the loop would spin; hold it near the game's frame rate (60 unless it asks).
        const int fps =
            engine::AppSettings::targetFrameRate() > 0 ? engine::AppSettings::targetFrameRate() : 60;
        // At 60 frames per second this is 16666 microseconds; a pass that took 5000 sleeps for the
        // other 11666.
        const auto frame = std::chrono::microseconds(1'000'000 / fps);
        const auto spent = Clock::now() - frameStart;
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
    // The watch holds a pointer to the local `hidden`, so it must be removed before this function
    // returns.
    SDL_DelEventWatch(WatchLifecycle, &hidden);
    return 0;
}

}  // namespace app
