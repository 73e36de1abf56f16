/*
 * Passes configuration replies to their listeners: custom data as the whole reply, the game
 * configuration only when its "gameConfig" member is an object.
 */
#include "server/responses/ConfigResponses.h"

#include "server/QnHttpResponseEvent.h"
#include "server/responses/ReplyMembers.h"

namespace Quillnet {

void GetCustomDataResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    QnHttpResponseEvent::onGetCustomData.Invoke(data);
}

void GetGameConfigResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    RaiseWithObject(data, "gameConfig", QnHttpResponseEvent::onGetGameConfig, ClassName());
}

}  // namespace Quillnet
