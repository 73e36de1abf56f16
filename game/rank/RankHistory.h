#pragma once
#include <cstdint>
#include <tuple>

#include "engine/core/DateTime.h"
#include "engine/record/Record.h"
#include "framework/time/TimeManager.h"

namespace Game {

// The last settled leaderboard week, kept for the settlement popup.
struct RankHistory {
    int32_t index = 0;  // rank in that week; 0 or less means not ranked
    engine::DateTime recordDate{};
    bool isShowSettlement = true;  // shown already, or not due

    // The settlement stays claimable for three days.
    bool isValid() const { return TarnFramework::TimeManager::Now() <= recordDate.AddDays(3); }

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("index", &RankHistory::index),
                               engine::Field("recordDate", &RankHistory::recordDate),
                               engine::Field("isShowSettlement", &RankHistory::isShowSettlement));
    }
};

}  // namespace Game
