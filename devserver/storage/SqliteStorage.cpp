/*
 * Stores players, scores, withdrawals, settlements and prizes in a SQLite file. Begin hands out a
 * Session, which wraps one transaction on a pooled connection; writers take turns on writeMutex_
 * while readers run beside them. Score changes are written to the table and queued, and Commit
 * passes them to the in-memory index once the database has accepted them. The index in turn calls
 * LoadBoard, which uses a connection of its own, for a board it does not hold. A Session destroyed
 * without Commit rolls back.
 */
#include "devserver/storage/SqliteStorage.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace devserver {
namespace {

// Runs at each open, so every statement has to leave existing data alone. That also means a column
// added to a CREATE TABLE here does not reach a table that already exists. The sqlite_sequence row
// makes the first player id 100001, and it must follow the players table, whose AUTOINCREMENT
// brings sqlite_sequence into being. UNIQUE on openid still permits many NULLs.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  openid TEXT UNIQUE,
  nickname TEXT NOT NULL DEFAULT '',
  avatarurl TEXT NOT NULL DEFAULT '',
  loginday INTEGER NOT NULL DEFAULT 0,
  continuousloginday INTEGER NOT NULL DEFAULT 0,
  lastloginday INTEGER NOT NULL DEFAULT -1,
  videonum INTEGER NOT NULL DEFAULT 0,
  totalcash INTEGER NOT NULL DEFAULT 0,
  totalpay INTEGER NOT NULL DEFAULT 0,
  maxlevel INTEGER NOT NULL DEFAULT 0,
  created INTEGER NOT NULL);
INSERT INTO sqlite_sequence(name, seq)
  SELECT 'players', 100000 WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = 'players');
CREATE TABLE IF NOT EXISTS ranks(
  board TEXT NOT NULL, period TEXT NOT NULL, playerid INTEGER NOT NULL,
  value INTEGER NOT NULL, reached INTEGER NOT NULL,
  PRIMARY KEY(board, period, playerid)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS withdrawals(
  orderid INTEGER PRIMARY KEY AUTOINCREMENT, playerid INTEGER NOT NULL, degree INTEGER NOT NULL,
  cash INTEGER NOT NULL, status INTEGER NOT NULL, type TEXT NOT NULL, inserted INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS withdrawals_by_player ON withdrawals(playerid, orderid);
CREATE TABLE IF NOT EXISTS settlements(
  board TEXT NOT NULL, period TEXT NOT NULL, settled INTEGER NOT NULL, PRIMARY KEY(board, period));
CREATE TABLE IF NOT EXISTS prizes(
  playerid INTEGER NOT NULL, rankname TEXT NOT NULL, recorddate TEXT NOT NULL,
  rankindex INTEGER NOT NULL, rankvalue INTEGER NOT NULL, cash INTEGER NOT NULL,
  validuntil INTEGER NOT NULL, claimed INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(playerid, rankname, recorddate));
CREATE TABLE IF NOT EXISTS prize_withdrawals(
  orderid INTEGER PRIMARY KEY AUTOINCREMENT, playerid INTEGER NOT NULL, rankname TEXT NOT NULL,
  rankindex INTEGER NOT NULL, cash INTEGER NOT NULL, recorddate TEXT NOT NULL, status INTEGER NOT NULL,
  inserted INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS prize_withdrawals_by_player ON prize_withdrawals(playerid, orderid);
)sql";

// FindPlayer reads these columns by position, so a change of order has to be made in both places.
constexpr const char* kSelectPlayer =
    "SELECT id, openid, nickname, avatarurl, loginday, continuousloginday, lastloginday, videonum, "
    "totalcash, "
    "totalpay, maxlevel FROM players WHERE id = ?";
constexpr const char* kSelectPlayerByOpenid = "SELECT id FROM players WHERE openid = ?";
constexpr const char* kInsertPlayer = "INSERT INTO players(created) VALUES(?)";
constexpr const char* kUpdatePlayer =
    "UPDATE players SET openid = ?, nickname = ?, avatarurl = ?, loginday = ?, continuousloginday = ?, "
    "lastloginday = ?, videonum = ?, totalcash = ?, totalpay = ?, maxlevel = ? WHERE id = ?";
// The comparison makes the change count tell whether the profile really differs, since SQLite also
// counts rows rewritten with equal values. Both columns are NOT NULL, so <> cannot yield NULL.
constexpr const char* kUpdateProfile =
    "UPDATE players SET nickname = ?, avatarurl = ? WHERE id = ? AND (nickname <> ? OR avatarurl <> ?)";
constexpr const char* kCountPlayers = "SELECT COUNT(*) FROM players";
constexpr const char* kSelectScore =
    "SELECT value FROM ranks WHERE board = ? AND period = ? AND playerid = ?";
// Replaces the stored value even with a lower one; keeping a best score is up to the caller.
constexpr const char* kUpsertScore =
    "INSERT INTO ranks(board, period, playerid, value, reached) VALUES(?, ?, ?, ?, ?) "
    "ON CONFLICT(board, period, playerid) DO UPDATE SET value = excluded.value, reached = excluded.reached";
constexpr const char* kDeleteScore = "DELETE FROM ranks WHERE board = ? AND period = ? AND playerid = ?";
constexpr const char* kSelectBoard =
    "SELECT value, reached, playerid FROM ranks WHERE board = ? AND period = ?";
// Periods are compared as text, so their text order has to match their order in time. The board is
// bound twice, once for each table.
constexpr const char* kUnsettledPeriods =
    "SELECT DISTINCT period FROM ranks WHERE board = ? AND period < ? "
    "AND period NOT IN (SELECT period FROM settlements WHERE board = ?) ORDER BY period";
constexpr const char* kDropPeriods = "DELETE FROM ranks WHERE board = ? AND period < ?";
// Rows count whatever their status is, so changing the status of an order does not free any of the
// tier's limit.
constexpr const char* kTierUsages =
    "SELECT degree, COUNT(*), SUM(cash) FROM withdrawals WHERE playerid = ? GROUP BY degree";
constexpr const char* kInsertWithdrawal =
    "INSERT INTO withdrawals(playerid, degree, cash, status, type, inserted) VALUES(?, ?, ?, ?, ?, ?)";
constexpr const char* kSelectWithdrawals =
    "SELECT orderid, playerid, degree, cash, status, type, inserted FROM withdrawals WHERE playerid = ? "
    "ORDER BY orderid DESC LIMIT ?";
constexpr const char* kUpdateWithdrawalStatus = "UPDATE withdrawals SET status = ? WHERE orderid = ?";
constexpr const char* kSelectSettled = "SELECT 1 FROM settlements WHERE board = ? AND period = ?";
// A repeated insert is ignored and the first settlement time stays.
constexpr const char* kInsertSettled =
    "INSERT OR IGNORE INTO settlements(board, period, settled) VALUES(?, ?, ?)";
// A second prize for the same player, board and date is ignored, so an existing row keeps its
// claimed flag.
constexpr const char* kInsertPrize =
    "INSERT OR IGNORE INTO prizes(playerid, rankname, recorddate, rankindex, rankvalue, cash, validuntil, "
    "claimed) "
    "VALUES(?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kSelectPrize =
    "SELECT playerid, rankname, recorddate, rankindex, rankvalue, cash, validuntil, claimed FROM prizes "
    "WHERE playerid = ? AND rankname = ? AND recorddate = ?";
constexpr const char* kSelectPrizes =
    "SELECT playerid, rankname, recorddate, rankindex, rankvalue, cash, validuntil, claimed FROM prizes "
    "WHERE playerid = ? ORDER BY recorddate DESC LIMIT ?";
// Does not look at the old flag, so a caller that must pay once has to check FindPrize first in
// the same write session.
constexpr const char* kClaimPrize =
    "UPDATE prizes SET claimed = 1 WHERE playerid = ? AND rankname = ? AND recorddate = ?";
constexpr const char* kInsertPrizeWithdrawal =
    "INSERT INTO prize_withdrawals(playerid, rankname, rankindex, cash, recorddate, status, inserted) "
    "VALUES(?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kSelectPrizeWithdrawals =
    "SELECT orderid, playerid, rankname, rankindex, cash, recorddate, status, inserted FROM "
    "prize_withdrawals "
    "WHERE playerid = ? ORDER BY orderid DESC LIMIT ?";

// Clamps instead of wrapping: 3000000000 becomes 2147483647 and not a negative number.
std::int32_t ToInt32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Relies on the column order shared by kSelectPrize and kSelectPrizes.
Prize ReadPrize(const Query& q) {
    return {ToInt32(q.Int(0)), q.Text(1),         q.Text(2), ToInt32(q.Int(3)),
            ToInt32(q.Int(4)), ToInt32(q.Int(5)), q.Int(6),  q.Int(7) != 0};
}

}  // namespace

// One transaction with its connection and, for a writer, the write lock. A write session must end
// on the thread that began it, because a std::mutex has to be unlocked by its owner. Beginning a
// second one on that thread while the first is alive would block forever.
class SqliteStorage::Session final : public StorageSession {
  public:
    Session(SqliteStorage& owner, Access access) : owner_(owner) {
        // Readers leave this lock empty, which is how Score tells them from writers.
        if (access == Access::kWrite) writeLock_ = std::unique_lock(owner.writeMutex_);
        connection_ = owner.Checkout();
        // IMMEDIATE takes the database's write lock at once, so a writer does not read first and
        // then fail to upgrade. A plain BEGIN takes its snapshot at the first read.
        connection_->Execute(access == Access::kWrite ? "BEGIN IMMEDIATE" : "BEGIN");
        // Set after BEGIN has succeeded. If BEGIN throws, the destructor does not run, and the
        // members close the connection and release the lock.
        open_ = true;
    }
    // Readers that never commit end here too, with a rollback that has nothing to undo. The body
    // runs before the members are destroyed, so a writer still holds its lock during the rollback.
    ~Session() override {
        if (open_) {
            try {
                connection_->Execute("ROLLBACK");
            } catch (const StorageError&) {
                // The connection is closed below rather than reused in an unknown state.
                connection_.reset();
            }
        }
        if (connection_) owner_.Return(std::move(connection_));
    }

    std::optional<PlayerRecord> FindPlayer(std::int32_t id) override {
        Query q(*connection_, kSelectPlayer, id);
        if (!q.Step()) return std::nullopt;
        PlayerRecord p;
        p.id = ToInt32(q.Int(0));
        // An unbound account holds NULL here, which Text turns into an empty string.
        p.openid = q.Text(1);
        p.nickname = q.Text(2);
        p.avatarUrl = q.Text(3);
        p.loginDay = ToInt32(q.Int(4));
        p.continuousLoginDay = ToInt32(q.Int(5));
        p.lastLoginDay = q.Int(6);
        p.videoNum = ToInt32(q.Int(7));
        p.totalCash = ToInt32(q.Int(8));
        p.totalPay = ToInt32(q.Int(9));
        p.maxLevel = ToInt32(q.Int(10));
        return p;
    }

    std::optional<std::int32_t> FindPlayerByOpenid(const std::string& openid) override {
        // Empty means unbound and is stored as NULL, so there is no row to look for.
        if (openid.empty()) return std::nullopt;
        Query q(*connection_, kSelectPlayerByOpenid, openid);
        if (!q.Step()) return std::nullopt;
        return ToInt32(q.Int(0));
    }

    std::int32_t CreatePlayer(Millis now) override {
        // Only the creation time is given; the schema's defaults fill the rest, such as -1 for
        // lastloginday.
        Query(*connection_, kInsertPlayer, now).Run();
        // The last id belongs to the connection, which this session has to itself, so another
        // session's insert cannot change it.
        return ToInt32(connection_->LastInsertId());
    }

    void SavePlayer(const PlayerRecord& p) override {
        // An unbound account stores NULL so that the uniqueness of openids ignores it.
        const auto openid =
            p.openid.empty() ? std::optional<std::string>() : std::optional<std::string>(p.openid);
        // Has to run before the full update: afterwards the stored profile would equal the new one
        // and no change would be counted.
        Query(*connection_, kUpdateProfile, p.nickname, p.avatarUrl, p.id, p.nickname, p.avatarUrl).Run();
        if (connection_->Changes() > 0) profileChanged_ = true;
        // Writes the whole record, so it should have been read in this same write session; an
        // older copy would overwrite newer balances. An id without a row changes nothing.
        Query(*connection_, kUpdatePlayer, openid, p.nickname, p.avatarUrl, p.loginDay, p.continuousLoginDay,
              p.lastLoginDay, p.videoNum, p.totalCash, p.totalPay, p.maxLevel, p.id)
            .Run();
    }

    std::int32_t PlayerCount() override {
        Query q(*connection_, kCountPlayers);
        return q.Step() ? ToInt32(q.Int(0)) : 0;
    }

    std::int32_t Score(const BoardKey& key, std::int32_t playerId) override {
        // Readers take committed values from memory; a writer reads its own transaction.
        if (!writeLock_.owns_lock()) return owner_.ranks_.ValueOf(key, playerId);
        Query q(*connection_, kSelectScore, key.board, key.period, playerId);
        return q.Step() ? ToInt32(q.Int(0)) : 0;
    }

    void SetScore(const BoardKey& key, std::int32_t playerId, std::int32_t value, Millis reached) override {
        // Zero and below remove the row, just as RankIndex::Apply drops the entry, so table and
        // index agree on who is on the board.
        if (value > 0)
            Query(*connection_, kUpsertScore, key.board, key.period, playerId, value, reached).Run();
        else
            Query(*connection_, kDeleteScore, key.board, key.period, playerId).Run();
        // Queued in call order, so when a player is set twice the later value wins in the index as
        // well.
        pendingScores_.push_back({key, playerId, value, reached});
    }

    std::optional<Standing> StandingOf(const BoardKey& key, std::int32_t playerId) override {
        // Answers from committed scores even in a write session, so a score set earlier in the
        // same session does not count yet.
        return owner_.ranks_.StandingOf(key, playerId);
    }

    std::vector<Standing> Standings(const BoardKey& key, std::int32_t firstRank,
                                    std::int32_t count) override {
        return owner_.ranks_.Page(key, firstRank, count);
    }

    std::uint64_t BoardVersion(const BoardKey& key) override { return owner_.ranks_.Version(key); }
    // The number is raised after the COMMIT, so a session begun after reading the new number finds
    // the new names in the table.
    std::uint64_t ProfileVersion() override { return owner_.profileVersion_.load(std::memory_order_acquire); }

    std::vector<std::string> UnsettledPeriods(const std::string& board, const std::string& before) override {
        std::vector<std::string> periods;
        Query q(*connection_, kUnsettledPeriods, board, before, board);
        while (q.Step()) periods.push_back(q.Text(0));
        return periods;
    }

    void DropPeriodsBefore(const std::string& board, const std::string& period) override {
        Query(*connection_, kDropPeriods, board, period).Run();
        // Forget works by board name, so the periods that were kept leave memory too and are
        // loaded again when asked for.
        if (connection_->Changes() > 0) forgetBoards_.push_back(board);
    }

    std::map<std::int32_t, TierUsage> TierUsages(std::int32_t playerId) override {
        std::map<std::int32_t, TierUsage> usages;
        // Tiers without withdrawals produce no group and are missing from the map.
        Query q(*connection_, kTierUsages, playerId);
        while (q.Step()) usages[ToInt32(q.Int(0))] = {ToInt32(q.Int(1)), q.Int(2)};
        return usages;
    }

    std::int64_t AddWithdrawal(const WithdrawalRecord& r) override {
        Query(*connection_, kInsertWithdrawal, r.playerId, r.degree, r.cash, r.status, r.type, r.inserted)
            .Run();
        // The orderId in the record is ignored; the table assigns the number.
        return connection_->LastInsertId();
    }

    std::vector<WithdrawalRecord> Withdrawals(std::int32_t playerId, std::int32_t limit) override {
        std::vector<WithdrawalRecord> records;
        // Newest order first. SQLite reads a negative LIMIT as no limit.
        Query q(*connection_, kSelectWithdrawals, playerId, limit);
        while (q.Step())
            records.push_back({q.Int(0), ToInt32(q.Int(1)), ToInt32(q.Int(2)), ToInt32(q.Int(3)),
                               ToInt32(q.Int(4)), q.Text(5), q.Int(6)});
        return records;
    }

    bool SetWithdrawalStatus(std::int64_t orderId, std::int32_t status) override {
        Query(*connection_, kUpdateWithdrawalStatus, status, orderId).Run();
        // False means there is no such order; setting the status it already has still returns
        // true.
        return connection_->Changes() > 0;
    }

    bool IsSettled(const BoardKey& key) override {
        Query q(*connection_, kSelectSettled, key.board, key.period);
        // The presence of a row is the answer, so its value is not read.
        return q.Step();
    }

    void MarkSettled(const BoardKey& key, Millis when) override {
        Query(*connection_, kInsertSettled, key.board, key.period, when).Run();
    }

    void AddPrize(const Prize& p) override {
        Query(*connection_, kInsertPrize, p.playerId, p.rankName, p.recordDate, p.rankIndex, p.rankValue,
              p.cash, p.validUntil, p.claimed)
            .Run();
    }

    std::optional<Prize> FindPrize(std::int32_t playerId, const std::string& rankName,
                                   const std::string& recordDate) override {
        // The three values form the primary key, so at most one row matches.
        Query q(*connection_, kSelectPrize, playerId, rankName, recordDate);
        if (!q.Step()) return std::nullopt;
        return ReadPrize(q);
    }

    void MarkPrizeClaimed(std::int32_t playerId, const std::string& rankName,
                          const std::string& recordDate) override {
        Query(*connection_, kClaimPrize, playerId, rankName, recordDate).Run();
    }

    std::vector<Prize> Prizes(std::int32_t playerId, std::int32_t limit) override {
        std::vector<Prize> prizes;
        // Sorted by the text of recorddate, latest first, provided its text order follows the
        // dates.
        Query q(*connection_, kSelectPrizes, playerId, limit);
        while (q.Step()) prizes.push_back(ReadPrize(q));
        return prizes;
    }

    std::int64_t AddPrizeWithdrawal(const PrizeWithdrawal& r) override {
        // Here as well the table assigns the order id and the one in the record is ignored.
        Query(*connection_, kInsertPrizeWithdrawal, r.playerId, r.rankName, r.rankIndex, r.cash, r.recordDate,
              r.status, r.inserted)
            .Run();
        return connection_->LastInsertId();
    }

    std::vector<PrizeWithdrawal> PrizeWithdrawals(std::int32_t playerId, std::int32_t limit) override {
        std::vector<PrizeWithdrawal> records;
        Query q(*connection_, kSelectPrizeWithdrawals, playerId, limit);
        // The column positions must follow kSelectPrizeWithdrawals.
        while (q.Step())
            records.push_back({q.Int(0), ToInt32(q.Int(1)), q.Text(2), ToInt32(q.Int(3)), ToInt32(q.Int(4)),
                               q.Text(5), ToInt32(q.Int(6)), q.Int(7)});
        return records;
    }

    void Commit() override {
        // A second call does nothing, so the queued changes are not applied twice.
        if (!open_) return;
        // If this throws, open_ stays true: the destructor rolls back, and neither the index nor
        // the profile version has been touched.
        connection_->Execute("COMMIT");
        open_ = false;
        // Still holding the write lock, so the index sees changes in commit order.
        if (pendingScores_.size() > kLargeBatch) {
            // Reloading beats thousands of single inserts into a sorted board.
            for (const auto& change : pendingScores_) owner_.ranks_.Forget(change.key.board);
        } else {
            // A board that is not in memory ignores the change and finds it in the table when it
            // is loaded.
            for (const auto& change : pendingScores_)
                owner_.ranks_.Apply(change.key, change.playerId, change.value, change.reached);
        }
        // Comes after the single changes, so the boards named here end up unloaded whatever was
        // applied above.
        for (const auto& board : forgetBoards_) owner_.ranks_.Forget(board);
        if (profileChanged_) owner_.profileVersion_.fetch_add(1, std::memory_order_acq_rel);
    }

  private:
    // 1000 changes are still applied one by one; 1001 make the affected boards reload.
    static constexpr std::size_t kLargeBatch = 1000;

    struct ScoreChange {
        BoardKey key;
        std::int32_t playerId;
        std::int32_t value;
        Millis reached;
    };

    SqliteStorage& owner_;
    // Declared before connection_, so it is destroyed after it and the lock outlasts the
    // connection.
    std::unique_lock<std::mutex> writeLock_;
    std::unique_ptr<SqliteConnection> connection_;
    // True from a successful BEGIN until a successful COMMIT; while it is set, the destructor
    // rolls back.
    bool open_ = false;
    bool profileChanged_ = false;
    std::vector<ScoreChange> pendingScores_;
    std::vector<std::string> forgetBoards_;
};

// The loader captures `this` and runs later, on the first use of a board, so the object must stay
// at its address.
SqliteStorage::SqliteStorage(std::string path)
    : path_(std::move(path)), ranks_([this](const BoardKey& key) { return LoadBoard(key); }) {}

std::unique_ptr<SqliteStorage> SqliteStorage::Open(const std::string& path, std::string& error) {
    std::error_code ec;
    // With an error code this returns false for a missing path instead of throwing, so a new file
    // can still be created below.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + " is a directory";
        return nullptr;
    }
    try {
        auto storage = std::unique_ptr<SqliteStorage>(new SqliteStorage(path));
        auto connection = storage->Checkout();
        // The first statement reads the header, so a file that is not a database fails here.
        {
            // The braces reset this statement before the switch to WAL, which SQLite refuses while
            // another statement is still reading.
            Query check(*connection, "PRAGMA quick_check");
            // A sound file answers with the single row "ok"; otherwise the first problem found
            // becomes the message.
            const std::string verdict = check.Step() ? check.Text(0) : "no answer";
            if (verdict != "ok") {
                error = path + " is damaged (" + verdict + "); it was left as it is";
                return nullptr;
            }
        }
        // WAL lets readers go on while a writer commits. The mode is kept in the file, so later
        // connections find it set.
        connection->Execute("PRAGMA journal_mode=WAL");
        // One transaction for the whole schema, so a failure halfway leaves no partial set of
        // tables.
        connection->Execute("BEGIN IMMEDIATE");
        connection->Execute(kSchema);
        connection->Execute("COMMIT");
        storage->Return(std::move(connection));
        return storage;
    } catch (const StorageError& e) {
        error = path + ": " + e.what();
        return nullptr;
    }
}

std::unique_ptr<StorageSession> SqliteStorage::Begin(Access access) {
    // For a write this waits until the previous write session has been destroyed, not merely
    // committed.
    return std::make_unique<Session>(*this, access);
}

std::unique_ptr<SqliteConnection> SqliteStorage::Checkout() {
    {
        std::lock_guard lock(poolMutex_);
        // The pool has no upper bound; it grows to the largest number of connections that were in
        // use at once.
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
    }
    // Opened after the pool lock is released, so a slow open does not hold up other threads.
    auto connection = std::make_unique<SqliteConnection>(path_);
    // This setting belongs to the connection and not to the file, so each new one needs it.
    connection->Execute("PRAGMA synchronous=FULL");
    return connection;
}

void SqliteStorage::Return(std::unique_ptr<SqliteConnection> connection) {
    std::lock_guard lock(poolMutex_);
    // The connection must have no open transaction, or the next BEGIN on it would fail.
    idle_.push_back(std::move(connection));
}

std::vector<RankIndex::Entry> SqliteStorage::LoadBoard(const BoardKey& key) {
    // A connection of its own, because the caller may be in the middle of a write whose
    // uncommitted scores must not reach the index.
    auto connection = Checkout();
    std::vector<RankIndex::Entry> entries;
    {
        // The braces reset the statement before the connection returns to the pool, where another
        // thread may take it. Rows come in no set order; RankIndex sorts them.
        Query q(*connection, kSelectBoard, key.board, key.period);
        while (q.Step()) entries.push_back({ToInt32(q.Int(0)), q.Int(1), ToInt32(q.Int(2))});
    }
    Return(std::move(connection));
    return entries;
}

}  // namespace devserver
