#pragma once
#include <string>
#include <vector>

#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"
#include "platform/LoginType.h"

namespace Game {

class RedPacketItem;

// Popup: the withdrawal screen. One item per withdrawal tier of the server's list, the balance and the
// player's total score, and the buttons to the records and the rules. Opened by the HUD's balance button.
class RedPacketBorderUI : public TarnFramework::PopupBase {
  public:
    static constexpr const char* kInterstitial = "UI_Withdraw";
    // Items stack downwards inside `content`, this far apart (canvas units).
    static constexpr float kItemPitch = 152;

    engine::TemplateRef packetItem;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Text> txtMoney;
    engine::Ref<engine::Text> txtScore;
    engine::Ref<engine::SkeletonAnimation> successAnim;  // played once after a withdrawal
    std::vector<engine::Ref<RedPacketItem>> packetItems;

    void OnLogin(LoginType type, const std::string& id);
    void RefreshCash();
    void AddItem(int id);
    void OnRedPacketRecord();
    void OnRuleBtnClick();
    void PlaySuccess();

  protected:
    void StartProc() override;
    void OnEnableProc() override;
    void OnDisableProc() override;
    void OnPopAnimEnd() override;

  private:
    // Tiers that arrived after the first showing get their items too; items past the end of a shorter
    // list are hidden.
    void MatchTierList();
    void Place(RedPacketItem* item, int index);
};

}  // namespace Game
