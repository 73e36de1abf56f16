#pragma once
#include <vector>

namespace engine {
class Engine;
}
namespace TarnFramework {
class ResManager;
}

namespace app {

// Build indices: the menu is 0 and the game 1; the launch scene, where the run starts, comes after them.
constexpr int kMenuSceneIndex = 0;
constexpr int kGameSceneIndex = 1;
constexpr int kLaunchSceneIndex = 2;

// Whether this run can be heard (a real audio device): decides whether sounds are synthesised.
void SetSoundsAudible(bool audible);
bool SoundsAudible();

// A scene of the build: its index, its name, what --help says of it, and its builder.
struct SceneEntry {
    int buildIndex;
    const char* name;
    const char* help;
    void (*build)();
};
const std::vector<SceneEntry>& SceneList();
bool IsScene(int buildIndex);

// Templates and settings assets of the registry.
void RegisterContent(TarnFramework::ResManager& registry);
void RegisterScenes(engine::Engine& engine);
// The hooks that run when the application starts, before the first scene.
void RunStartupHooks();

}  // namespace app
