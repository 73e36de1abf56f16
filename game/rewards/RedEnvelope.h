#pragma once
#include "engine/render/Look.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/core/UpdateManager.h"

namespace Game {

// The envelope button of the game screen: bright with its attention animation while an online envelope
// may be claimed, grey otherwise, with the seconds of the cooldown while one runs. Ticked once a second
// and when it becomes active, so it turns bright by itself when the cooldown ends or the day changes.
class RedEnvelope : public TarnFramework::UpdatableBehaviour {
  public:
    static constexpr const char* kTipTutorial = "请先完成引导！";
    static constexpr const char* kTipCooling = "冷却中，先玩会游戏吧~";
    static constexpr const char* kTipDailyLimit = "今日已达领取上限！";

    engine::Ref<engine::GameObject> sgHint;  // attention animation
    engine::Ref<engine::UiImage> btnRedEnvelope;
    engine::Ref<engine::GameObject> effIdle;  // idle effect
    engine::Look gray = engine::Look::Grey;   // the disabled look
    engine::Ref<engine::Text> countDown;      // seconds left

    void OnUpdate() override;
    // The button.
    void GetRedEnvelope();
};

}  // namespace Game
