/*
 * Turns the standings of a finished week into prize rows and marks the week as settled. CatchUp
 * and Settle both hold the mutex, open a write session and pass it to SettleWeek, which leaves the
 * commit to them. A week is identified by its Monday.
 */
#include "devserver/actions/WeeklySettlement.h"

#include "devserver/actions/Boards.h"

namespace devserver {

std::string WeeklySettlement::RecordDate(DayNumber monday) const {
    return FormatLocal(StartOfDay(monday + 7, utcOffsetMinutes_), utcOffsetMinutes_);
}

Millis WeeklySettlement::ValidUntil(DayNumber monday) const {
    // With monday = 100 and prizeValidDays = 7, the prizes expire when day 114 starts.
    return StartOfDay(monday + 7 + config_.prizeValidDays, utcOffsetMinutes_);
}

void WeeklySettlement::CatchUp(Millis now) {
    const DayNumber monday = MondayOf(LocalDay(now, utcOffsetMinutes_));
    if (checkedMonday_.load(std::memory_order_acquire) >= monday) return;
    std::lock_guard lock(mutex_);
    // Checked again because another thread may have settled while this one waited for the mutex.
    if (checkedMonday_.load(std::memory_order_relaxed) >= monday) return;
    auto session = storage_.Begin(Storage::Access::kWrite);
    const std::string board(kWeeklyBoard);
    for (const auto& period : session->UnsettledPeriods(board, FormatDay(monday)))
        if (const auto day = ParseDay(period)) SettleWeek(*session, MondayOf(*day), now);
    session->DropPeriodsBefore(board, FormatDay(monday - 7 * kWeeksKept));
    session->Commit();
    // Stored after the commit, so a failure that throws leaves the weeks due and the next call
    // tries again.
    checkedMonday_.store(monday, std::memory_order_release);
}

SettlementResult WeeklySettlement::Settle(DayNumber day, Millis now) {
    std::lock_guard lock(mutex_);
    auto session = storage_.Begin(Storage::Access::kWrite);
    auto result = SettleWeek(*session, MondayOf(day), now);
    session->Commit();
    return result;
}

SettlementResult WeeklySettlement::SettleWeek(StorageSession& session, DayNumber monday, Millis now) {
    const BoardKey key{std::string(kWeeklyBoard), FormatDay(monday)};
    SettlementResult result;
    result.recordDate = RecordDate(monday);
    if (session.IsSettled(key)) {
        result.alreadySettled = true;
        return result;
    }
    const Millis validUntil = ValidUntil(monday);
    for (const auto& standing : session.Standings(key, 1, config_.LastPrizeRank())) {
        const PrizeBand* band = config_.BandFor(standing.rank);
        if (!band) continue;
        session.AddPrize({standing.playerId, key.board, result.recordDate, standing.rank, standing.value,
                          band->cash, validUntil, false});
        ++result.prizes;
    }
    // Committed together with the prizes, so a week cannot be marked without them.
    session.MarkSettled(key, now);
    return result;
}

}  // namespace devserver
