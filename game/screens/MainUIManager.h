#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "framework/core/UpdateManager.h"
#include "platform/LoginType.h"

namespace Game {

// The main menu: starts a game, binds WeChat (which withdrawals need), logs off, opens the user agreement
// and the privacy policy, and shows the version line. Refreshed at start and once a second.
class MainUIManager : public TarnFramework::UpdatableBehaviour {
  public:
    static constexpr const char* kOppoChannel = "OPPO";
    static constexpr const char* kBoundTip = "成功绑定微信";

    engine::Ref<engine::GameObject> btnWeiXinLogin;
    engine::Ref<engine::GameObject> btnLogout;
    engine::Ref<engine::Text> versionLabel;
    engine::Ref<engine::Text> bestLabel;  // the best score, when the menu shows it
    // Screen data: whether the menu offers log-off.
    bool offersLogout = true;

    void UpdateUI();
    void GameStart();
    void WeiXinLogin();
    void OnLogin(LoginType type, const std::string& id);
    void OnClickLogout();
    void OnUserInfo();
    void OnSecretInfo();

    void OnUpdate() override { UpdateUI(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

}  // namespace Game
