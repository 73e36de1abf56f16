#pragma once
#include "platform/AdHelper.h"

namespace Game {

// The game's advert helper: counts the adverts shown for analytics.
class GameAdHelper : public AdHelper {
  public:
    void OnAdShow(const std::string& type) override;
    void OnAdShowEnd(const std::string& type) override;
};

}  // namespace Game
