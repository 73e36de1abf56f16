#pragma once
#include <string>

#include "engine/json/Json.h"
#include "framework/core/SceneSingleton.h"

namespace Game {

// The native host's side of the game: login, platform data, toasts, the back key. Only what start-up
// needs exists so far.
class PlatformManager : public TarnFramework::SceneSingleton<PlatformManager> {
  public:
    void Init() override;
    void HideLoadingView() { loadingViewHidden_ = true; }
    void OnBackPressed() { ++backPresses_; }
    // Hands a value to the host ("kNativePress", "kRealName", "kAdConfig"); kept here for the report.
    void SetData(const std::string& key, const engine::Json& val) { writtenData_[key] = val; }
    const engine::Json& writtenData() const { return writtenData_; }
    bool loadingViewHidden() const { return loadingViewHidden_; }
    int backPresses() const { return backPresses_; }

  private:
    bool loadingViewHidden_ = false;
    int backPresses_ = 0;
    engine::Json writtenData_ = engine::Json::object();
};

}  // namespace Game
