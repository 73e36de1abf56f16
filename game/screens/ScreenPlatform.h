#pragma once
#include <functional>
#include <string>

namespace Game {

// What the game screens ask of the platform (edition, rewarded videos, interstitials, tips), kept in one
// place so the screens do not depend on how the platform answers.
struct ScreenPlatform {
    // The cash edition: balance, envelopes, leaderboard and rank tips are shown.
    static bool IsRedVersion();
    // `onWatched` runs only when the video has been watched to the end, at most once.
    static void ShowVideo(const std::string& placement, std::function<void()> onWatched);
    static void ShowInterstitial(const std::string& placement);
    static void Tip(const std::string& text);
};

}  // namespace Game
