#include "app/Content.h"

#include <cstdio>

#include "app/automation/Autoplay.h"
#include "app/automation/BoardDriver.h"
#include "app/automation/GameReport.h"
#include "app/runner/App.h"
#include "app/scenes/Scenes.h"
#include "app/sounds/SoundRegistry.h"
#include "app/templates/BoardTemplates.h"
#include "engine/Engine.h"
#include "engine/scene/Input.h"
#include "framework/assets/ResManager.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "game/data/GameSettings.h"
#include "game/flow/AppInit.h"
#include "game/flow/GameLaunch.h"
#include "game/rewards/RedEnvelopeConfigService.h"

namespace app {

namespace {
bool g_audible = false;
}
void SetSoundsAudible(bool audible) { g_audible = audible; }
bool SoundsAudible() { return g_audible; }

void RegisterContent(TarnFramework::ResManager& registry) {
    registry.AddSettings<Game::BlockGroupDataService>()->Validate();
    registry.AddSettings<Game::GameConfigDefault>();
    registry.AddSettings<Game::GameSettings>();
    registry.AddSettings<Game::RedEnvelopeConfigService>();
    RegisterBoardTemplates(registry);
    RegisterSounds(registry, SoundsAudible());
}

void BuildLaunchScene() { engine::GameObject::Create("GameLaunch")->AddComponent<Game::GameLaunch>(); }

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kMenuSceneIndex, "Menu", BuildMenuScene);
    engine.RegisterScene(kGameSceneIndex, "Game", BuildGameScene);
    engine.RegisterScene(kLaunchSceneIndex, "Launch", BuildLaunchScene);
}

void RunStartupHooks() { Game::AppInit::InitApp(); }

void RegisterAutomation(App& app) {
    app.automation().AddStep("drag", [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
        if (!v.is_object()) return "drag needs {\"slot\": K, \"to\": SQUARE}";
        int32_t slot = 0, square = 0;
        if (!engine::ReadInt32(v, "slot", slot) || !engine::ReadInt32(v, "to", square))
            return "drag needs whole numbers \"slot\" and \"to\"";
        return BoardDriver(run).Drag(slot, square);
    });
    app.automation().AddStep("pointer", [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
        const engine::Json& step = run.currentStep();
        const auto x = engine::AsDouble(step.value("x", engine::Json()));
        const auto y = engine::AsDouble(step.value("y", engine::Json()));
        if (!v.is_string() || !x || !y) return "pointer needs \"down\", \"drag\" or \"up\" with numbers \"x\" and \"y\"";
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
    AddReport(app.dump());
}

int RunAutoplay(App& app, int games) {
    const AutoplayResult result = Autoplay(app.automation()).Play(games);
    std::printf("%s\n", result.Summary().c_str());
    return result.games == games ? 0 : 1;
}

int RunWindowed(App&) {
    std::fprintf(stderr, "no window backend in this build: use --headless\n");
    return 2;
}

void PrintSummary(App& app) {
    auto& e = app.engine();
    std::printf("ran %lld frames (%.2f s game time), scene %s, %zu objects, %zu records stored\n",
                static_cast<long long>(app.automation().framesRun()), e.time().time, e.activeScene().name.c_str(),
                e.objectCount(), e.saveStore() ? e.saveStore()->AllRecords().size() : 0u);
}

}  // namespace app
