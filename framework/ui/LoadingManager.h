#pragma once
#include <string>

#include "engine/core/Event.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// Loads a scene in the background and reports a progress that climbs at most one percent per frame.
class LoadingManager : public SceneSingleton<LoadingManager> {
  public:
    static inline engine::Event<> LoadStartEvent;
    static inline engine::Event<> LoadEndEvent;
    static inline engine::Event<float> LoadProcessEvent;

    void LoadScene(int index);
    void LoadScene(const std::string& sceneName);
    void OnSceneLoaded(const engine::SceneInfo& scene);

  protected:
    void OnStart() override;
    void OnDestroy() override;

  private:
    void Follow();
    int TargetIndex() const;
    engine::Routine Loading();
    std::shared_ptr<engine::AsyncSceneLoad> _load;
    bool _byName = false;
    std::string _sceneName;
    int32_t _index = -1;
    engine::RoutineHandle _routine;
};

}  // namespace TarnFramework
