#pragma once
#include <cstdint>
#include <string>

namespace Game {

// The game's analytics events and player properties, one call each.
struct TrackHelper {
    // An event without properties ("game_start", "app_end", "rank_trigger", ...).
    static void Track(const std::string& eid);
    static void Guide(int32_t guide_step);
    static void GameOver(int64_t duration, int32_t step, int32_t crush, int32_t lots_crush2,
                         int32_t lots_crush3, int32_t lots_crush4, int32_t score, int32_t refreshItem,
                         int32_t reliveCount, bool is_first, int32_t comboCnt, int32_t comboMax);
    // A withdrawal: `sit` is "normal" or "rank", `cash_lv` the option id or the prize degree.
    static void GetCash(int32_t cash_lv, const std::string& sit);
    // An envelope taken: `red_type` is "game" or "NuserRed".
    static void GetRedPacket(double red_value, const std::string& red_type);
    // "current_cash": the cash total in yuan.
    static void CurrentCrush(double current_crush);
    static void TotalScore(int32_t total_score);
    static void BestScore(int32_t top_score);
    static void RewardVideoTimes(int32_t n);
    static void InterstitialTimes(int32_t n);
    static void SplashTimes(int32_t n);
    static void TotalGame(int32_t n);
};

}  // namespace Game
