#include "app/Content.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/automation/Autoplay.h"
#include "app/automation/BoardDriver.h"
#include "app/automation/GameReport.h"
#include "app/runner/App.h"
#include "app/runner/NetworkAutomation.h"
#include "app/scenes/Scenes.h"
#include "app/sounds/SoundRegistry.h"
#include "app/templates/BoardTemplates.h"
#include "app/templates/PopupTemplates.h"
#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/ResManager.h"
#include "framework/time/TimeManager.h"
#include "framework/time/TimeSetting.h"
#include "framework/ui/IdentitySetting.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "game/data/GameSettings.h"
#include "game/flow/AppInit.h"
#include "game/flow/GameLaunch.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "server/QnServerSetting.h"

namespace app {

namespace {
bool g_audible = false;
}
void SetSoundsAudible(bool audible) {
    g_audible = audible;
}
bool SoundsAudible() {
    return g_audible;
}

void RegisterContent(TarnFramework::ResManager& registry) {
    registry.AddSettings<Game::BlockGroupDataService>()->Validate();
    registry.AddSettings<Game::GameConfigDefault>();
    registry.AddSettings<Game::GameSettings>();
    registry.AddSettings<Game::RedEnvelopeConfigService>();
    registry.AddSettings<TarnFramework::IdentitySetting>();
    registry.AddSettings<Quillnet::QnServerSetting>();
    registry.AddSettings<TarnFramework::TimeSetting>();
    RegisterBoardTemplates(registry);
    RegisterPopupTemplates(registry);
    RegisterSounds(registry, SoundsAudible());
}

void BuildLaunchScene() {
    engine::GameObject::Create("GameLaunch")->AddComponent<Game::GameLaunch>();
}

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kMenuSceneIndex, "Menu", BuildMenuScene);
    engine.RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
    engine.RegisterScene(kLaunchSceneIndex, "Launch", BuildLaunchScene);
}

void RunStartupHooks() {
    TarnFramework::TimeManager::Initialize();
    Game::AppInit::InitApp();
}

void RegisterAutomation(App& app) {
    app.automation().AddStep(
        "drag", [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
            if (!v.is_object()) return "drag needs {\"slot\": K, \"to\": SQUARE}";
            int32_t slot = 0, square = 0;
            if (!engine::ReadInt32(v, "slot", slot) || !engine::ReadInt32(v, "to", square))
                return "drag needs whole numbers \"slot\" and \"to\"";
            return BoardDriver(run).Drag(slot, square);
        });
    app.automation().AddStep(
        "pointer", [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
            const engine::Json& step = run.currentStep();
            const auto x = engine::AsDouble(step.value("x", engine::Json()));
            const auto y = engine::AsDouble(step.value("y", engine::Json()));
            if (!v.is_string() || !x || !y)
                return "pointer needs \"down\", \"drag\" or \"up\" with numbers \"x\" and \"y\"";
            const std::string phase = v.get<std::string>();
            engine::Input::PointerPhase p;
            if (phase == "down")
                p = engine::Input::PointerPhase::Down;
            else if (phase == "drag")
                p = engine::Input::PointerPhase::Move;
            else if (phase == "up")
                p = engine::Input::PointerPhase::Up;
            else
                return "pointer phase must be \"down\", \"drag\" or \"up\"";
            // Script pixels count from the top-left corner, the engine's from the bottom-left.
            const float height = run.engine().screenSize().y;
            run.engine().input().QueuePointer(p, {static_cast<float>(*x), height - static_cast<float>(*y)});
            run.StepFrames(1);
            return std::nullopt;
        });
    app.automation().AddStep("tap", [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
        if (!v.is_string()) return "tap needs the name of a UI object";
        return BoardDriver(run).Tap(v.get<std::string>());
    });
    AddReport(app.dump());
    RegisterNetworkAutomation(app);
}

int RunAutoplay(App& app, int games) {
    const AutoplayResult result = Autoplay(app.automation()).Play(games);
    std::printf("%s\n", result.Summary().c_str());
    return result.games == games ? 0 : 1;
}

namespace {
// Minimise and restore arrive through SDL's event watch, which sees every event as it is queued, so the
// display's own polling need not know about them.
int WatchLifecycle(void* userdata, SDL_Event* e) {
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
    if (!app.display() && !app.OpenWindow(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    engine::Engine& e = app.engine();
    engine::Display& display = *app.display();
    std::atomic<int> hidden{0};
    SDL_AddEventWatch(WatchLifecycle, &hidden);
    using Clock = std::chrono::steady_clock;
    constexpr float kMaxStep = 0.1f;  // a stall (dragging the window, a debugger) must not jump the game
    constexpr auto kFrame = std::chrono::microseconds(16667);
    std::vector<engine::InputEvent> events;
    bool paused = false;
    auto last = Clock::now();
    // --seconds also bounds a windowed run (smoke tests of the real window).
    const double limit = app.options().seconds ? *app.options().seconds : -1.0;
    while (!e.quitRequested()) {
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
                    if (ev.button == 0) e.input().QueuePointer(P::Down, {ev.x, height - ev.y});
                    break;
                case T::PointerMove:
                    if (ev.held) e.input().QueuePointer(P::Move, {ev.x, height - ev.y});
                    break;
                case T::PointerUp:
                    if (ev.button == 0) e.input().QueuePointer(P::Up, {ev.x, height - ev.y});
                    break;
                case T::KeyDown:
                    if (ev.key == engine::Key::Back) e.input().QueueBackKey();
                    break;
                case T::Resized:
                    if (ev.width > 0 && ev.height > 0)
                        e.SetScreenSize({static_cast<float>(ev.width), static_cast<float>(ev.height)});
                    break;
                case T::Quit:
                    e.Quit();
                    break;
            }
        }
        if (e.quitRequested()) break;
        if (hidden.load() != paused) {
            paused = hidden.load();
            if (paused)
                e.Pause();
            else
                e.Resume();
        }
        const auto now = Clock::now();
        const float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 0.0f, kMaxStep);
        last = now;
        if (paused) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        e.Step(dt);
        // Without vsync the loop would spin; hold it near 60 frames per second.
        const auto spent = Clock::now() - frameStart;
        if (spent < kFrame) std::this_thread::sleep_for(kFrame - spent);
    }
    SDL_DelEventWatch(WatchLifecycle, &hidden);
    return 0;
}

void PrintSummary(App& app) {
    auto& e = app.engine();
    std::printf("ran %lld frames (%.2f s game time), scene %s, %zu objects, %zu records stored\n",
                static_cast<long long>(app.automation().framesRun()), e.time().time,
                e.activeScene().name.c_str(), e.objectCount(),
                e.saveStore() ? e.saveStore()->AllRecords().size() : 0u);
}

}  // namespace app
