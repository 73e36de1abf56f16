#pragma once
#include "server/QnHttpResponse.h"

namespace Quillnet {

// "login": stores the player id and asks for the account's data.
class LoginResponse : public QnResponseOf<LoginResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "bindWxOpenid": an account already bound to the openid replaces the current one.
class BindWechatResponse : public QnResponseOf<BindWechatResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "getPlayerData": the server's account values into the record.
class GetPlayerDataResponse : public QnResponseOf<GetPlayerDataResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;

  private:
    static void ApplyNickname(const engine::Json& serverName);
    static void ApplyAvatar(const engine::Json& serverUrl);
};

// "updatePlayerData": nothing beyond the log.
class UploadUserDataResponse : public QnResponseOf<UploadUserDataResponse> {};

}  // namespace Quillnet
