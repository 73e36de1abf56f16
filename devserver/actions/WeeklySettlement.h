#pragma once
// Settles finished weeks of the weekly leaderboard into claimable prizes. Runs by itself when the first
// request of a new week arrives (and at start-up), and on demand through the admin action.
#include <atomic>
#include <mutex>
#include <string>

#include "devserver/Calendar.h"
#include "devserver/ServerConfig.h"
#include "devserver/storage/Storage.h"

namespace devserver {

struct SettlementResult {
    std::string recordDate;  // what the prizes carry and the client sends back
    int prizes = 0;
    bool alreadySettled = false;
};

class WeeklySettlement {
  public:
    WeeklySettlement(const ServerConfig& config, Storage& storage, int utcOffsetMinutes)
        : config_(config), storage_(storage), utcOffsetMinutes_(utcOffsetMinutes) {}

    // Settles every finished week that has scores and no settlement yet. Cheap when nothing is due.
    void CatchUp(Millis now);
    // Settles the week that contains `day` (even the running one); a settled week is left as it is.
    SettlementResult Settle(DayNumber day, Millis now);

    // The settled week's end (its following Monday, 00:00 local) as the client reads a date-time.
    std::string RecordDate(DayNumber monday) const;
    Millis ValidUntil(DayNumber monday) const;

    // Weeks of scores kept after a settlement, for the records.
    static constexpr int kWeeksKept = 8;

  private:
    SettlementResult SettleWeek(StorageSession& session, DayNumber monday, Millis now);

    const ServerConfig& config_;
    Storage& storage_;
    const int utcOffsetMinutes_;
    std::mutex mutex_;
    std::atomic<DayNumber> checkedMonday_{INT64_MIN};
};

}  // namespace devserver
