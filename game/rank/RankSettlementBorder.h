#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: last week's leaderboard settlement.
class RankSettlementBorder : public TarnFramework::PopupBase {
  public:
    void Init() {}
};

}  // namespace Game
