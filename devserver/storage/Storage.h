#pragma once
// The server's storage, behind one interface so that another database can serve a fleet later. Callers
// open a session, read and write through it, and commit; the rules of the game live above this line.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "devserver/Calendar.h"

namespace devserver {

// Any failure of the underlying database; the request that met it gets a server-error reply.
class StorageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct PlayerRecord {
    std::int32_t id = 0;
    std::string openid;  // empty: no WeChat account bound
    std::string nickname;
    std::string avatarUrl;
    std::int32_t loginDay = 0;
    std::int32_t continuousLoginDay = 0;
    DayNumber lastLoginDay = -1;  // the calendar day of the last counted login; -1: never
    std::int32_t videoNum = 0;
    std::int32_t totalCash = 0;  // fen
    std::int32_t totalPay = 0;   // fen withdrawn in total
    std::int32_t maxLevel = 0;   // cumulative score uploaded by the client
};

// One leaderboard: its name and period ("" for all-time boards, the week's Monday for weekly ones).
struct BoardKey {
    std::string board;
    std::string period;
    auto operator<=>(const BoardKey&) const = default;
};

// A position on a leaderboard: higher values first, then whoever reached the value first.
struct Standing {
    std::int32_t playerId = 0;
    std::int32_t value = 0;
    std::int32_t rank = 0;  // 1 is first
};

struct TierUsage {
    std::int32_t count = 0;
    std::int64_t amount = 0;  // fen
};

struct WithdrawalRecord {
    std::int64_t orderId = 0;
    std::int32_t playerId = 0;
    std::int32_t degree = 0;
    std::int32_t cash = 0;
    std::int32_t status = 0;
    std::string type;
    Millis inserted = 0;
};

// A settled weekly rank that may be withdrawn until `validUntil`.
struct Prize {
    std::int32_t playerId = 0;
    std::string rankName;
    std::string recordDate;  // identifies the settled week
    std::int32_t rankIndex = 0;
    std::int32_t rankValue = 0;
    std::int32_t cash = 0;
    Millis validUntil = 0;
    bool claimed = false;
};

struct PrizeWithdrawal {
    std::int64_t orderId = 0;
    std::int32_t playerId = 0;
    std::string rankName;
    std::int32_t rankIndex = 0;
    std::int32_t cash = 0;
    std::string recordDate;
    std::int32_t status = 0;
    Millis inserted = 0;
};

// One unit of work. Reads see one consistent state; the writes of a write session become visible
// together at Commit and are dropped when the session ends without it. Leaderboard positions reflect
// committed scores. Every operation throws StorageError on failure.
class StorageSession {
  public:
    virtual ~StorageSession() = default;

    virtual std::optional<PlayerRecord> FindPlayer(std::int32_t id) = 0;
    virtual std::optional<std::int32_t> FindPlayerByOpenid(const std::string& openid) = 0;
    // A new account with default values; returns its id.
    virtual std::int32_t CreatePlayer(Millis now) = 0;
    // Writes every field of an existing account. An openid bound to another account throws.
    virtual void SavePlayer(const PlayerRecord& player) = 0;
    virtual std::int32_t PlayerCount() = 0;

    // 0 when the player has no entry. A write session sees its own changes; a read session sees committed
    // ones.
    virtual std::int32_t Score(const BoardKey& board, std::int32_t playerId) = 0;
    // Sets the player's entry; a value of 0 or less removes it. `reached` orders equal values.
    virtual void SetScore(const BoardKey& board, std::int32_t playerId, std::int32_t value,
                          Millis reached) = 0;
    virtual std::optional<Standing> StandingOf(const BoardKey& board, std::int32_t playerId) = 0;
    // Ranks firstRank .. firstRank + count - 1 (fewer at the end of the board).
    virtual std::vector<Standing> Standings(const BoardKey& board, std::int32_t firstRank,
                                            std::int32_t count) = 0;
    // A number that changes whenever a committed change moves or alters an entry of the board, and one that
    // changes whenever a committed change alters a player's nickname or avatar. Caches of pages key on both.
    virtual std::uint64_t BoardVersion(const BoardKey& board) = 0;
    virtual std::uint64_t ProfileVersion() = 0;
    // Periods of `board` before `period` that have entries but no settlement yet, oldest first.
    virtual std::vector<std::string> UnsettledPeriods(const std::string& board,
                                                      const std::string& before) = 0;
    // Drops the entries of periods before `period`.
    virtual void DropPeriodsBefore(const std::string& board, const std::string& period) = 0;

    virtual std::map<std::int32_t, TierUsage> TierUsages(std::int32_t playerId) = 0;
    virtual std::int64_t AddWithdrawal(const WithdrawalRecord& record) = 0;
    // Newest first, at most `limit`.
    virtual std::vector<WithdrawalRecord> Withdrawals(std::int32_t playerId, std::int32_t limit) = 0;
    // False when there is no such record.
    virtual bool SetWithdrawalStatus(std::int64_t orderId, std::int32_t status) = 0;

    virtual bool IsSettled(const BoardKey& board) = 0;
    virtual void MarkSettled(const BoardKey& board, Millis when) = 0;
    virtual void AddPrize(const Prize& prize) = 0;
    virtual std::optional<Prize> FindPrize(std::int32_t playerId, const std::string& rankName,
                                           const std::string& recordDate) = 0;
    virtual void MarkPrizeClaimed(std::int32_t playerId, const std::string& rankName,
                                  const std::string& recordDate) = 0;
    // Newest week first, at most `limit`.
    virtual std::vector<Prize> Prizes(std::int32_t playerId, std::int32_t limit) = 0;
    virtual std::int64_t AddPrizeWithdrawal(const PrizeWithdrawal& record) = 0;
    virtual std::vector<PrizeWithdrawal> PrizeWithdrawals(std::int32_t playerId, std::int32_t limit) = 0;

    virtual void Commit() = 0;
};

class Storage {
  public:
    enum class Access { kRead, kWrite };
    virtual ~Storage() = default;
    // Write sessions run one at a time; read sessions run alongside them and each other.
    virtual std::unique_ptr<StorageSession> Begin(Access access) = 0;
};

}  // namespace devserver
