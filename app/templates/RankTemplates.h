#pragma once
#include "engine/scene/GameObject.h"
#include "framework/assets/ResManager.h"

namespace app {

// The leaderboard popups' templates: RankPanel (the three boards with the weekly prize), RankExplainBorder
// (rules and prize bands) and RankSettlementBorder (last week's result).
void RegisterRankTemplates(TarnFramework::ResManager& registry);

// Gives the HUD's leaderboard button its behaviour: the notice and rank marks, the pointing finger and the
// click that opens the leaderboard.
void AttachRankButton(engine::GameObject& button);

// Builders of the popups, one per file.
void BuildRankPanel(engine::GameObject& root);
void BuildRankExplainBorder(engine::GameObject& root);
void BuildRankSettlementBorder(engine::GameObject& root);

}  // namespace app
