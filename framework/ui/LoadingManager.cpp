#include "framework/ui/LoadingManager.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

void LoadingManager::LoadScene(int index) {
    if (index < 0 || index >= engine::Engine::Current().sceneCountInBuild()) return;
    _byName = false;
    _index = index;
    Follow();
}

void LoadingManager::LoadScene(const std::string& sceneName) {
    if (sceneName.empty()) return;
    _byName = true;
    _sceneName = sceneName;
    Follow();
}

// One load at a time: while one is under way a new request only replaces its target, so its progress goes
// on climbing and the scene that finally loads is the last one asked for.
void LoadingManager::Follow() {
    if (_load && !_load->isDone && engine::Engine::Current().IsRoutineRunning(_routine)) {
        const int index = TargetIndex();
        if (index >= 0) _load->buildIndex = index;
        return;
    }
    StopCoroutine(_routine);
    _routine = StartCoroutine(Loading());
}

int LoadingManager::TargetIndex() const {
    return _byName ? engine::Engine::Current().SceneIndexByName(_sceneName) : _index;
}

engine::Routine LoadingManager::Loading() {
    engine::Engine& e = engine::Engine::Current();
    LoadStartEvent.Invoke();
    _load = e.LoadSceneAsync(TargetIndex());
    auto load = _load;
    if (!load) co_return;
    load->allowSceneActivation = false;
    int shown = 0;
    while (shown < 100) {
        const int target = load->progress >= 0.9f ? 100 : static_cast<int>(std::floor(load->progress * 100));
        if (shown < target) ++shown;
        LoadProcessEvent.Invoke(static_cast<float>(shown) / 100.0f);
        if (shown >= 100) break;
        co_await engine::NextFrame{};
    }
    load->allowSceneActivation = true;
    // A polling loop, not a capturing lambda: g++ 12 mishandles lambdas captured in coroutine frames.
    while (!load->isDone) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

void LoadingManager::OnStart() {
    engine::Engine::Current().sceneLoaded.Add(this, &LoadingManager::OnSceneLoaded);
}

void LoadingManager::OnDestroy() {
    if (engine::Engine::HasCurrent())
        engine::Engine::Current().sceneLoaded.Remove(this, &LoadingManager::OnSceneLoaded);
}

void LoadingManager::OnSceneLoaded(const engine::SceneInfo& scene) {
    if (_byName ? scene.name == _sceneName : scene.buildIndex == _index) LoadEndEvent.Invoke();
}

}  // namespace TarnFramework
