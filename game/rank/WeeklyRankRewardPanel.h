#pragma once
#include "engine/ui/ListView.h"

namespace Game {

// The weekly leaderboard's prize bands, one row each in the server's order.
class WeeklyRankRewardPanel : public engine::Component {
  public:
    engine::Ref<engine::ListView> scrollView;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Binds the list to the band table as it stands.
    void Bind();
};

}  // namespace Game
