/*
 * Turns advert callbacks into steps of one on the TrackHelper counters: interstitial kinds and
 * splashes count when shown, "Video" when its showing ends, other types not at all.
 */
#include "platform/GameAdHelper.h"

#include "platform/TrackHelper.h"

namespace Game {

void GameAdHelper::OnAdShow(const std::string& type) {
    if (type == "Native" || type == "Interstitial" || type == "VideoInterstitial")
        TrackHelper::InterstitialTimes(1);
    else if (type == "Splash")
        TrackHelper::SplashTimes(1);
}

void GameAdHelper::OnAdShowEnd(const std::string& type) {
    if (type == "Video") TrackHelper::RewardVideoTimes(1);
}

}  // namespace Game
