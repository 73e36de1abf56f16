#pragma once
#include <cstdint>

#include "engine/json/Json.h"
#include "platform/TrackManager.h"

namespace Game {

// The game's analytics events and player properties, one call each.
struct TrackHelper {
    static void TotalScore(int32_t totalScore) {
        TrackManager::Instance()->UserSet({{"total_score", totalScore}});
    }
    static void BestScore(int32_t topScore) { TrackManager::Instance()->UserSet({{"top_score", topScore}}); }
    static void TotalGame(int32_t n) { TrackManager::Instance()->UserAdd({{"total_game", n}}); }
    static void GameOver(int64_t duration, int32_t step, int32_t crush, int32_t lotsCrush2,
                         int32_t lotsCrush3, int32_t lotsCrush4, int32_t score, int32_t refreshItem,
                         int32_t reliveCount, bool isFirst, int32_t comboCount, int32_t comboMax) {
        engine::Json e = engine::Json::object();
        e["duration"] = duration;
        e["step"] = step;
        e["crush"] = crush;
        e["lots_crush2"] = lotsCrush2;
        e["lots_crush3"] = lotsCrush3;
        e["lots_crush4"] = lotsCrush4;
        e["score"] = score;
        e["refreshItem"] = refreshItem;
        e["relive_count"] = reliveCount;
        e["is_first"] = isFirst;
        e["combo_count"] = comboCount;
        e["combo_max"] = comboMax;
        TrackManager::Instance()->Track("game_over", e);
    }
};

}  // namespace Game
