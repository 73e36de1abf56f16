#include "app/Content.h"

#include <cstdio>

#include "app/runner/App.h"
#include "engine/Engine.h"
#include "framework/assets/ResManager.h"

namespace app {

void RegisterContent(TarnFramework::ResManager&) {}

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kMenuSceneIndex, "Menu", [] {});
    engine.RegisterScene(kGameSceneIndex, "Game", [] {});
    engine.RegisterScene(kLaunchSceneIndex, "Launch", [] { engine::Engine::Current().LoadScene(kMenuSceneIndex); });
}

void RunStartupHooks() {}

void RegisterAutomation(App&) {}

int RunAutoplay(App&, int) {
    std::fprintf(stderr, "--autoplay is not available in this build\n");
    return 2;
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
