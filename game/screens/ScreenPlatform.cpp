/*
 * Passes the screens' requests straight on to the platform and tip classes and keeps no state;
 * ShowVideo moves its callback into AdManager, which decides when it runs.
 */
#include "game/screens/ScreenPlatform.h"

#include <memory>

#include "framework/ui/GameTips.h"
#include "platform/AdManager.h"
#include "platform/PlatformDataHelper.h"

namespace Game {

bool ScreenPlatform::IsRedVersion() {
    return PlatformDataHelper::IsRedVersion();
}

void ScreenPlatform::ShowVideo(const std::string& placement, std::function<void()> onWatched) {
    AdManager::Instance()->ShowVideo(placement, std::move(onWatched));
}

void ScreenPlatform::ShowInterstitial(const std::string& placement) {
    AdManager::Instance()->ShowOptimizedInter(placement, false);
}

void ScreenPlatform::Tip(const std::string& text) {
    TarnFramework::GameTips::PopTips(text);
}

}  // namespace Game
