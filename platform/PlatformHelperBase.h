#pragma once
#include <string>
#include <string_view>

#include "engine/host/HostValue.h"
#include "platform/LoginType.h"

namespace Game {

// Where the platform manager's calls go: the host layer, or a replacement (tests, other hosts).
class PlatformHelperBase {
  public:
    virtual ~PlatformHelperBase() = default;

    virtual void Login(LoginType type) = 0;
    virtual void Logout(LoginType type) = 0;
    virtual void DoBilling(const std::string& iapId) = 0;
    // The platform data as JSON text; empty when the host has none.
    virtual std::string GetData() = 0;
    // `val` is an int or a string.
    virtual void SetData(const std::string& key, const engine::HostArg& val) = 0;
    virtual void GoGameCenter() = 0;
    virtual void GoComment() = 0;
    virtual void ShowUserAgreement() = 0;
    virtual void ShowPrivacyPolicy() = 0;
    virtual void OnBackPressed() = 0;
    virtual void ShowToast(const std::string& msg) = 0;
    virtual void HideLoadingView() = 0;

  protected:
    virtual std::string_view AndroidClass() const = 0;
};

}  // namespace Game
