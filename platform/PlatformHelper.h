#pragma once
#include "platform/PlatformHelperBase.h"

namespace Game {

// The host layer's platform class: each operation is one call of the Java method of the same name.
class PlatformHelper : public PlatformHelperBase {
  public:
    void Login(LoginType type) override;
    void Logout(LoginType type) override;
    void DoBilling(const std::string& iapId) override;
    std::string GetData() override;
    void SetData(const std::string& key, const engine::HostArg& val) override;
    void GoGameCenter() override;
    void GoComment() override;
    void ShowUserAgreement() override;
    void ShowPrivacyPolicy() override;
    void OnBackPressed() override;
    void ShowToast(const std::string& msg) override;
    void HideLoadingView() override;

  protected:
    std::string_view AndroidClass() const override { return "com.tarn.plugin.mgr.PlatformManager"; }

  private:
    engine::HostResult Call(std::string_view method, std::initializer_list<engine::HostArg> args = {},
                            engine::HostReturn returns = engine::HostReturn::Void);
};

}  // namespace Game
