#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/core/List.h"
#include "engine/record/Record.h"
#include "framework/data/DataBase.h"
#include "game/rewards/RedConfig.h"

namespace Game {

// One score tier of the shape mix: applies up to maxScore; ratio is comma-separated percentages, entry k
// being the chance of shape id k + 1.
struct BlockTypeData {
    int32_t maxScore = 0;
    std::string ratio;

    bool operator==(const BlockTypeData&) const = default;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("maxScore", &BlockTypeData::maxScore),
                               engine::Field("ratio", &BlockTypeData::ratio));
    }
};

// The game's tunable numbers. Replaced whole when the server sends its version.
struct GameConfig : TarnFramework::DataRecord<GameConfig> {
    // Far more than a design uses; a longer list is cut when read.
    static constexpr std::size_t kAdScoresMax = 256;
    static constexpr std::size_t kTiersMax = 64;

    std::string version = "0.0.0";
    std::optional<std::string> withdrawRule;  // shown as-is by the withdrawal rules popup
    int32_t reliveMax = 0;                    // revivals per game
    int32_t reliveScore = 0;                  // lowest score that is offered a revival
    int32_t adItemNum = 0;                    // refresh items for one watched video
    int32_t itemUseMax = 0;                   // refresh items usable per game
    bool gameAdSwitch = false;
    engine::List<int32_t> gameAdScores;  // ascending score thresholds of the in-game interstitial
    RedConfig redConfig;
    engine::List<BlockTypeData> blockTypeDatas;

    static constexpr auto Fields() {
        using D = GameConfig;
        return std::make_tuple(
            engine::Field("version", &D::version), engine::Field("withdrawRule", &D::withdrawRule),
            engine::Field("reliveMax", &D::reliveMax), engine::Field("reliveScore", &D::reliveScore),
            engine::Field("adItemNum", &D::adItemNum), engine::Field("itemUseMax", &D::itemUseMax),
            engine::Field("gameAdSwitch", &D::gameAdSwitch),
            engine::Field("gameAdScores", &D::gameAdScores).AtMost(kAdScoresMax),
            engine::Field("redConfig", &D::redConfig),
            engine::Field("blockTypeDatas", &D::blockTypeDatas).AtMost(kTiersMax));
    }
};

}  // namespace Game
