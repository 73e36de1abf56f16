#pragma once
#include "framework/core/UpdateManager.h"
#include "framework/ui/SkeletalAutoPlay.h"

namespace Game {

// The HUD's leaderboard button: a notice mark while the weekly board was reset or a prize waits, the rank's
// up or down mark, and a pointing finger until the leaderboard has been opened once.
class RankButton : public TarnFramework::UpdatableBehaviour {
  public:
    engine::Ref<TarnFramework::UiSkeletalAutoPlay> redTip;
    engine::Ref<TarnFramework::UiSkeletalAutoPlay> upDown;
    engine::Ref<engine::GameObject> finger;

    void OnUpdate() override;
    void OnClick();
    // What any leaderboard button does (the HUD's, the game-over screen's): after the lesson it opens the
    // leaderboard, before it a tip explains. True when the leaderboard opened.
    static bool OpenLeaderboard();
};

}  // namespace Game
