#pragma once
#include "engine/ui/RectTransform.h"

namespace Game {
class MyRankInfo;
}

namespace app {

// One leaderboard row (a RankItem), for a list view's row template.
engine::GameObject* BuildRankRow(engine::RectTransform* parent);
inline constexpr float kRankRowHeight = 104;
inline constexpr float kRankRowSpacing = 10;

// The strip with the player's own entry, pinned under the leaderboard list.
Game::MyRankInfo* BuildOwnRankStrip(engine::RectTransform* parent, engine::Vec2 size, engine::Vec2 pos);

}  // namespace app
