/*
 * Holds design-time limits and praise lines as one settings asset. Fields() lists what is read
 * from the asset, and the nested records describe their own members in the same way. The initial
 * values here are what a default-constructed object starts with.
 */
#pragma once
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/record/Record.h"
#include "framework/core/ScriptableSingleton.h"

namespace Game {

struct ReliveLimit {
    int32_t score = 250;
    int32_t gameTime = 90;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("score", &ReliveLimit::score),
                               engine::Field("gameTime", &ReliveLimit::gameTime));
    }
};

struct GameNativeShowLimit {
    int32_t gameTime = 60;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("gameTime", &GameNativeShowLimit::gameTime));
    }
};

// A line of praise for reaching a score.
struct EncourageData {
    int32_t id = 0;
    // The praise applies from this score on, the score itself included.
    int32_t score = 0;
    std::string encourageText;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("id", &EncourageData::id),
                               engine::Field("score", &EncourageData::score),
                               engine::Field("encourageText", &EncourageData::encourageText));
    }
};

// Design-time values of the game, a settings asset.
class GameSettings : public TarnFramework::ScriptableSingleton<GameSettings> {
  public:
    // A longer list is cut to this length when read.
    static constexpr std::size_t kEncouragesMax = 64;

    ReliveLimit reliveLimit;
    GameNativeShowLimit gameAdLimit;
    int32_t videoForItemNum = 1;
    // Should ascend by score, because GetEncourage keeps the last match. In the order 100, 300,
    // 200, a score of 350 would get the line for 200.
    std::vector<EncourageData> encourages;

    // The last praise in list order whose score is not above `score`, or null.
    const EncourageData* GetEncourage(int score) const;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("reliveLimit", &GameSettings::reliveLimit),
                               engine::Field("gameAdLimit", &GameSettings::gameAdLimit),
                               engine::Field("videoForItemNum", &GameSettings::videoForItemNum),
                               engine::Field("encourages", &GameSettings::encourages).AtMost(kEncouragesMax));
    }
};

}  // namespace Game
