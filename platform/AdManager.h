#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SceneSingleton.h"

namespace Game {

// What the game adds to advert requests (placements, rewards).
class AdHelperBase {
  public:
    virtual ~AdHelperBase() = default;
};
class GameAdHelper : public AdHelperBase {};

// Advert requests. The host's adverts are not wired in yet: requests are noted for the report.
class AdManager : public TarnFramework::SceneSingleton<AdManager> {
  public:
    std::unique_ptr<AdHelperBase> _adHelper;

    void ShowOptimizedInter(const std::string& placement, bool timeCtrl) {
        interstitials_.push_back(placement + (timeCtrl ? ":timed" : ""));
    }
    const std::vector<std::string>& interstitials() const { return interstitials_; }

  private:
    std::vector<std::string> interstitials_;
};

// The loading mask shown while an advert loads; it blocks input.
class AdMask : public TarnFramework::SceneSingleton<AdMask> {
  public:
    static bool isMasking() { return masking_; }
    static void SetMasking(bool on) { masking_ = on; }

  private:
    static inline bool masking_ = false;
};

}  // namespace Game
