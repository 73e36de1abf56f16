#pragma once
#include <cstdint>
#include <tuple>

#include "engine/core/DateTime.h"
#include "engine/core/List.h"
#include "engine/record/Record.h"
#include "framework/data/DataBase.h"
#include "framework/data/TimeValue.h"
#include "game/rank/RankHistory.h"

namespace Game {

// How a dragged piece sits on the finger: lifted above it so the finger does not hide it, or right under it.
enum class DragHabit : int32_t { Offset = 0, Regular = 1 };

// The player's totals and progress on this device.
struct UserGameData : TarnFramework::DataRecord<UserGameData> {
    static constexpr std::size_t kCourseFlagsMax = 2;  // one per course type

    int32_t playerId = 0;  // only seeds the server account id while that one is still 0
    int32_t bestScore = 0;
    int32_t weeklyBest = 0;  // a new week's lower value comes only from the server
    int32_t totalScore = 0;  // every point ever scored
    int32_t totalPay = 0;    // fen withdrawn in total
    int32_t refreshItemCount = 2;
    engine::List<int32_t> courseFlags{0, 0};  // by course type; 1 = passed
    int32_t tutorialStep = -1;                // above 0 = finished
    int32_t gameCount = 0;
    bool isOpenRank = false;
    bool isResetWeeklyRank = false;
    int32_t preRank = 0;  // weekly rank last acknowledged; 0 = none
    RankHistory rankHistory;
    TarnFramework::TimeValue<int32_t> onlineRedPackCount;  // keyed by day
    TarnFramework::TimeValue<int32_t> refreshVideoLimit;   // keyed by day
    engine::DateTime onlineRedPackTimeEnd{};
    engine::DateTime startRedCdEnd{};
    bool isComment = false;
    DragHabit dragHabit = DragHabit::Offset;  // chosen in the settings

    static constexpr auto Fields() {
        using D = UserGameData;
        return std::make_tuple(
            engine::Field("playerId", &D::playerId), engine::Field("bestScore", &D::bestScore),
            engine::Field("weeklyBest", &D::weeklyBest), engine::Field("totalScore", &D::totalScore),
            engine::Field("totalPay", &D::totalPay), engine::Field("refreshItemCount", &D::refreshItemCount),
            engine::Field("courseFlags", &D::courseFlags).AtMost(kCourseFlagsMax),
            engine::Field("tutorialStep", &D::tutorialStep), engine::Field("gameCount", &D::gameCount),
            engine::Field("isOpenRank", &D::isOpenRank),
            engine::Field("isResetWeeklyRank", &D::isResetWeeklyRank), engine::Field("preRank", &D::preRank),
            engine::Field("rankHistory", &D::rankHistory),
            engine::Field("onlineRedPackCount", &D::onlineRedPackCount),
            engine::Field("refreshVideoLimit", &D::refreshVideoLimit),
            engine::Field("onlineRedPackTimeEnd", &D::onlineRedPackTimeEnd),
            engine::Field("startRedCdEnd", &D::startRedCdEnd), engine::Field("isComment", &D::isComment),
            engine::Field("dragHabit", &D::dragHabit));
    }
};

}  // namespace Game
