#pragma once
#include "engine/ui/Toggle.h"
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the weekly prize's rules and its prize bands, on two toggled pages; it opens on the bands.
class RankExplainBorder : public TarnFramework::PopupBase {
  public:
    engine::Ref<engine::Toggle> ruleToggle;
    engine::Ref<engine::Toggle> rewardToggle;
    engine::Ref<engine::GameObject> rulePage;
    engine::Ref<engine::GameObject> rewardPage;

    void OnCloseClick();

  protected:
    void AwakeProc() override;
    void OnEnableProc() override;

  private:
    void OnToggle(bool on);
    void ShowPages();
};

}  // namespace Game
