#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/host/HostReceiver.h"
#include "engine/json/Json.h"
#include "framework/core/SceneSingleton.h"
#include "platform/LoginType.h"
#include "platform/PlatformHelperBase.h"

namespace Game {

// The game's door to the host layer for everything but adverts and analytics: login, platform data, store
// and policy pages, the back key, toasts and the host's loading view. Calls go through the helper; the
// host's answers arrive as messages to this object ("PlatformManager") and go out as PlatformEvent events.
class PlatformManager : public TarnFramework::SceneSingleton<PlatformManager>, public engine::HostReceiver {
  public:
    // Running on a phone (the host layer answers), in the editor (a desktop without one); never an
    // instant-games host.
    static bool IsMobile();
    static bool IsEditor();
    static bool IsFbIg() { return false; }

    void Init() override;
    // 60 frames per second, a screen that never sleeps, and `helper` for every call.
    void Init(std::unique_ptr<PlatformHelperBase> helper);
    PlatformHelperBase* GetHelper() const { return _helper.get(); }

    void Login(LoginType type);
    void Logout(LoginType type);
    void DoBilling(const std::string& iapId);
    // The platform data's member `key`, or nothing. Read from the host on first use and when `reload`.
    std::optional<engine::Json> GetData(const std::string& key, bool reload = false);
    void SetData(const std::string& key, int32_t val);
    void SetData(const std::string& key, const std::string& val);
    void SetData(const std::string& key, const char* val) { SetData(key, std::string(val)); }
    // An integer goes as an int, a string as itself, anything else as its compact JSON text.
    void SetData(const std::string& key, const engine::Json& val);
    void ShowUserAgreement();
    void ShowPrivacyPolicy();
    void OnBackPressed();
    void GoGameCenter();
    void GoGameComment();
    void HideLoadingView();
    void ShowToast(const std::string& msg);

    bool ReceiveHostMessage(std::string_view method, const std::string& arg) override;

  private:
    void OnLogin(const std::string& msg);
    void OnUpdateData(const std::string& jsonStr);
    void OnLaunchFromGameCenter(const std::string& msg);
    void OnWithdrawSuccess(const std::string& msg);
    void OnBillingSuccess(const std::string& iapId);
    void OnBillingFailed(const std::string& iapId);

    std::unique_ptr<PlatformHelperBase> _helper;
    std::optional<engine::Json> _data;  // an object when set
};

}  // namespace Game
