#pragma once
#include <string>

#include "engine/host/HostReceiver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiCanvas.h"
#include "framework/core/SceneSingleton.h"

namespace Game {

// A screen-wide blocker around adverts: visible with "广告加载中..." while it stops game time, or invisible
// while it only catches touches. The host may raise it by messages to this object ("AdMask").
class AdMask : public TarnFramework::SceneSingleton<AdMask>, public engine::HostReceiver {
  public:
    static constexpr int kSortingOrder = 32765;

    // The mask is up (seen or not); piece dragging refuses moves meanwhile.
    static bool isMasking() { return masking_; }
    static void SetMasking(bool on) { masking_ = on; }

    // Shows the loading text and stops game time until Hide.
    void Show();
    // Catches every touch, invisibly; time runs on.
    void ShowEmpty();
    // Lowers the mask and gives back the time scale that Show found.
    void Hide();

    bool ReceiveHostMessage(std::string_view method, const std::string& arg) override;
    engine::UiCanvas* maskCanvas() const { return _maskCanvas.get(); }

  protected:
    void OnAwake() override;

  private:
    void CreateMask();

    static inline bool masking_ = false;
    engine::Ref<engine::UiCanvas> _maskCanvas;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    float _timeScale = 1;
    bool _holdsTime = false;  // Show stopped time and Hide has not given it back yet
};

}  // namespace Game
