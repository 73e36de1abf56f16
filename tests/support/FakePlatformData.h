#pragma once
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "platform/PlatformHelperBase.h"
#include "platform/PlatformManager.h"

// A host whose platform data is what the test says, and which keeps what the game writes back.
class FakePlatformData final : public Game::PlatformHelperBase {
  public:
    explicit FakePlatformData(engine::Json data) : data_(std::move(data)) {}
    std::string GetData() override { return engine::DumpJson(data_); }
    void SetData(const std::string& key, const engine::HostArg& v) override {
        if (std::holds_alternative<int32_t>(v))
            written_[key] = std::get<int32_t>(v);
        else
            written_[key] = std::get<std::string>(v);
    }
    const engine::Json& written() const { return written_; }

    void Login(Game::LoginType) override {}
    void Logout(Game::LoginType) override {}
    void DoBilling(const std::string&) override {}
    void GoGameCenter() override {}
    void GoComment() override {}
    void ShowUserAgreement() override {}
    void ShowPrivacyPolicy() override {}
    void OnBackPressed() override {}
    void ShowToast(const std::string&) override {}
    void HideLoadingView() override {}

  protected:
    std::string_view AndroidClass() const override { return "test.Platform"; }

  private:
    engine::Json data_;
    engine::Json written_ = engine::Json::object();
};

// Gives the platform manager a host answering `data` and drops what it had cached.
inline FakePlatformData& SetPlatformData(engine::Json data) {
    auto helper = std::make_unique<FakePlatformData>(std::move(data));
    FakePlatformData& fake = *helper;
    auto* platform = Game::PlatformManager::Instance();
    platform->Init(std::move(helper));
    platform->GetData("", /*reload=*/true);
    return fake;
}
