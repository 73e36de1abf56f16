/*
 * Pairs the name of each leaderboard popup with the function that builds it and hands the pairs to
 * the resource manager as templates.
 */
#include "app/templates/RankTemplates.h"

#include "engine/scene/Template.h"

namespace app {

void RegisterRankTemplates(TarnFramework::ResManager& registry) {
    registry.AddTemplate(std::make_shared<engine::Template>("RankPanel", BuildRankPanel));
    registry.AddTemplate(std::make_shared<engine::Template>("RankExplainBorder", BuildRankExplainBorder));
    registry.AddTemplate(
        std::make_shared<engine::Template>("RankSettlementBorder", BuildRankSettlementBorder));
}

}  // namespace app
