#include "game/flow/AppInit.h"

#include "engine/scene/Input.h"
#include "framework/core/Utils.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameRequestHelper.h"
#include "game/rank/RankManager.h"
#include "platform/AdManager.h"
#include "platform/GameAdHelper.h"
#include "platform/PlatformManager.h"
#include "platform/TrackManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {
// The host's loading view stays up this long after start-up, so the first frame is drawn behind it.
constexpr float kLoadingViewSeconds = 0.1f;
}  // namespace

void AppInit::InitApp() {
    PlatformManager::Instance()->Init();
    AdManager::Instance()->_adHelper = std::make_unique<GameAdHelper>();
    TrackManager::Instance()->Init();
    UserGameDataManager::Instance()->Init();
    GameConfigManager::Instance()->Init();
    Quillnet::QnHttpRequest::Init(std::make_unique<GameRequestHelper>());
    // From the start: it keeps the own weekly rank fresh and notes a settled week as the prizes arrive.
    RankManager::Instance();
    AppInit::Instance()->Init();
}

void AppInit::Init() {
    _appStartTime = engine::Time::time();
    TarnFramework::Utils::DelayInvoke(this, kLoadingViewSeconds,
                                      [] { PlatformManager::Instance()->HideLoadingView(); });
}

void AppInit::Update() {
    if (engine::Engine::Current().input().backKeyDown()) PlatformManager::Instance()->OnBackPressed();
}

void AppInit::OnApplicationPause(bool paused) {
    if (!paused) _appStartTime = engine::Time::time();
}

}  // namespace Game
