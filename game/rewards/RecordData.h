#pragma once
#include <cstdint>
#include <string>

namespace Game {

// One line of the record screen: a tier withdrawal or a weekly leaderboard prize.
struct RecordData {
    bool isWeekly = false;
    int32_t cash = 0;  // fen
    int32_t status = 0;
    std::string insertTime;  // as the server sent it
    int64_t timeTicks = 0;   // insertTime as a date-time in 100-ns ticks; 0 when it does not parse

    // insertTime read as a date-time, in 100-ns ticks; 0 (the oldest possible) for a text that is none.
    static int64_t Ticks(const std::string& insertTime);
};

}  // namespace Game
