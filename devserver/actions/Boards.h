#pragma once
// The three leaderboards and which period of each is current.
#include <optional>
#include <string>
#include <string_view>

#include "devserver/Calendar.h"
#include "devserver/storage/Storage.h"

namespace devserver {

inline constexpr std::string_view kBestScoreBoard = "bestScore";
inline constexpr std::string_view kWeeklyBoard = "weeklyBestScore";
inline constexpr std::string_view kTotalPayBoard = "totalPay";

inline bool IsBoardName(std::string_view name) {
    return name == kBestScoreBoard || name == kWeeklyBoard || name == kTotalPayBoard;
}

// The week a day belongs to, by its Monday: the weekly board's period.
inline std::string WeekPeriod(DayNumber day) {
    return FormatDay(MondayOf(day));
}

// The current board of that name: weekly boards by this week, the others all-time.
inline BoardKey CurrentBoard(std::string_view name, DayNumber today) {
    return {std::string(name), name == kWeeklyBoard ? WeekPeriod(today) : std::string()};
}

}  // namespace devserver
