#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiCanvas.h"
#include "framework/core/SceneSingleton.h"
#include "framework/ui/TipText.h"

namespace TarnFramework {

// The one way a short message reaches the player: the platform's toast.
class GameTips : public SceneSingleton<GameTips> {
  public:
    // The platform layer installs the toast; without one nothing is shown (the text is still noted).
    static inline std::function<void(const std::string&)> showToast;

    static void PopTips(const std::string& text);
    // Builds the in-game tip overlay (a canvas above everything with a TipText).
    void Create();
    TipText* tipText() const { return _tipText.get(); }
    const std::vector<std::string>& shown() const { return shown_; }

  private:
    engine::Ref<engine::UiCanvas> _canvas;
    engine::Ref<TipText> _tipText;
    std::vector<std::string> shown_;
};

}  // namespace TarnFramework
