#pragma once
#include "framework/core/SceneSingleton.h"

namespace Game {

// Application start-up: brings up the managers in their order, then hides the host's loading view.
class AppInit : public TarnFramework::SceneSingleton<AppInit> {
  public:
    static void InitApp();
    void Init() override;
    double _appStartTime = 0;

  protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
};

}  // namespace Game
