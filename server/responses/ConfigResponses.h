#pragma once
#include "server/QnHttpResponse.h"

namespace Quillnet {

// "getLate", "getAdId" and other custom-data actions: the whole reply goes to the listeners.
class GetCustomDataResponse : public QnResponseOf<GetCustomDataResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "getGameConfig".
class GetGameConfigResponse : public QnResponseOf<GetGameConfigResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

}  // namespace Quillnet
