/*
 * Builds the JSON for each analytics report and hands it to TrackManager, which turns it into text
 * and sends it. Events go through Track with a name and, where there are any, properties; current
 * values go through UserSet and increments through UserAdd. Nothing is stored here.
 */
#include "platform/TrackHelper.h"

#include <cmath>

#include "engine/json/Json.h"
#include "platform/TrackManager.h"

namespace Game {
namespace {
// Amounts are sent as plain numbers: 5 rather than 5.0 when whole, else the shortest text that reads back
// the same (0.3).
engine::Json Amount(double value) {
    // The finite and size tests must come before the cast, as converting NaN, infinity or a too
    // large double to int64_t is undefined. The limit lies just under 2^53 (9007199254740992), up
    // to which a double holds every whole number exactly.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return engine::Json(static_cast<int64_t>(value));
    return engine::Json(value);
}

// Wraps one value as an object: "guide_step" and 3 give {"guide_step":3}.
engine::Json One(const char* key, engine::Json value) {
    engine::Json o = engine::Json::object();
    o[key] = std::move(value);
    return o;
}

TrackManager& Tracker() {
    return *TrackManager::Instance();
}
}  // namespace

void TrackHelper::Track(const std::string& eid) {
    Tracker().Track(eid);
}

void TrackHelper::Guide(int32_t guide_step) {
    Tracker().Track("guide", One("guide_step", guide_step));
}

void TrackHelper::GameOver(int64_t duration, int32_t step, int32_t crush, int32_t lots_crush2,
                           int32_t lots_crush3, int32_t lots_crush4, int32_t score, int32_t refreshItem,
                           int32_t reliveCount, bool is_first, int32_t comboCnt, int32_t comboMax) {
    // The keys are what the host receives, and some differ from the parameter names: reliveCount
    // goes out as "relive_count", comboCnt as "combo_count".
    engine::Json e = engine::Json::object();
    e["duration"] = duration;
    e["step"] = step;
    e["crush"] = crush;
    e["lots_crush2"] = lots_crush2;
    e["lots_crush3"] = lots_crush3;
    e["lots_crush4"] = lots_crush4;
    e["score"] = score;
    e["refreshItem"] = refreshItem;
    e["relive_count"] = reliveCount;
    e["is_first"] = is_first;
    e["combo_count"] = comboCnt;
    e["combo_max"] = comboMax;
    Tracker().Track("game_over", e);
}

void TrackHelper::GetCash(int32_t cash_lv, const std::string& sit) {
    engine::Json e = engine::Json::object();
    e["cash_situation"] = sit;
    e["cash_lv"] = cash_lv;
    Tracker().Track("getCash", e);
}

void TrackHelper::GetRedPacket(double red_value, const std::string& red_type) {
    engine::Json e = engine::Json::object();
    // Amount keeps whole sums free of a fraction: 2.0 goes out as 2, 0.35 as 0.35.
    e["red_value"] = Amount(red_value);
    e["red_type"] = red_type;
    Tracker().Track("getCash", e);
}

void TrackHelper::CurrentCrush(double current_crush) {
    Tracker().UserSet(One("current_cash", Amount(current_crush)));
}

void TrackHelper::TotalScore(int32_t total_score) {
    Tracker().UserSet(One("total_score", total_score));
}

void TrackHelper::BestScore(int32_t top_score) {
    Tracker().UserSet(One("top_score", top_score));
}

void TrackHelper::RewardVideoTimes(int32_t n) {
    // Sent with UserAdd, unlike the totals above, so n is an increase and not the new total;
    // GameAdHelper passes 1 for each advert.
    Tracker().UserAdd(One("reward_video_times", n));
}

void TrackHelper::InterstitialTimes(int32_t n) {
    Tracker().UserAdd(One("interstitial_times", n));
}

void TrackHelper::SplashTimes(int32_t n) {
    Tracker().UserAdd(One("splash_times", n));
}

void TrackHelper::TotalGame(int32_t n) {
    Tracker().UserAdd(One("total_game", n));
}

}  // namespace Game
