/*
 * Keeps two string-to-string tables, records and prefs, plus a small history of damaged values, in
 * one SQLite file, and goes on accepting changes while another process holds that file's lock.
 * Each change goes through Write, which runs it at once or, when the file is locked, parks it in
 * memory in pending_ or pendingDamaged_. Reads look at the parked changes first and then at the
 * database, so callers see their own writes either way. Parked changes are written together in one
 * transaction by a later change, a flush or the destructor. If the file is still locked at close,
 * they go to a JSON file beside it, which the next Open reads back.
 */
#include "engine/store/SaveStore.h"

#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Opening may wait a while for another process; later writes wait only briefly, since they run inside a
// frame (pause, quit, a new best score): a locked file parks them in memory instead.
constexpr int kOpenBusyTimeoutMs = 2000;
constexpr int kBusyTimeoutMs = 50;
// The least time between two attempts to write parked changes from RetryPending. Without it, each
// change made during a lock would wait out the busy timeout again.
constexpr auto kRetryInterval = std::chrono::seconds(1);
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
// SQLite's own name for a database without a file. Such a store has nothing to move aside and gets
// an empty file_, which turns the unsaved-changes file off.
constexpr std::string_view kMemory = ":memory:";

void Log(std::string_view what, std::string_view detail) {
    std::string line = "SaveStore: ";
    line += what;
    if (!detail.empty()) {
        line += ": ";
        line += detail;
    }
    LogLine(line);
}

// Extended result codes are switched on in OpenChecked, and they carry the primary code in the low
// byte. SQLITE_BUSY_SNAPSHOT, for example, is 517, and 517 & 0xff is 5, which is SQLITE_BUSY.
// Comparing the full code would miss such variants.
bool IsLockError(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Why a file could not be opened as a save store.
struct OpenFailure {
    int code = SQLITE_OK;
    std::string message;
};

// Runs one statement that returns at most one text row; `result` receives that row's first column.
int QueryOne(sqlite3* db, const char* sql, std::string* result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            if (result) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                *result = text ? text : "";
            }
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// Opens `name`, checks it is an intact database and sets it up; null (and why) on any failure.
sqlite3* OpenChecked(const std::string& name, OpenFailure& failure) {
    sqlite3* db = nullptr;
    // The message belongs to the connection, so it is copied before the close. SQLite may hand
    // back a handle even when opening fails, and that handle must be closed too; it is null only
    // when none could be allocated, hence the fallback to sqlite3_errstr.
    auto fail = [&](int code) -> sqlite3* {
        failure.code = code;
        failure.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (const int code =
            sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        code != SQLITE_OK)
        return fail(code);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);

    // A file of random bytes opens without complaint; the first read is what notices.
    std::string check;
    if (const int code = QueryOne(db, "PRAGMA quick_check", &check); code != SQLITE_OK) return fail(code);
    if (check != "ok") {
        sqlite3_close_v2(db);
        failure = {SQLITE_CORRUPT, "quick_check: " + check};
        return nullptr;
    }
    std::string mode;
    if (const int code = QueryOne(db, "PRAGMA journal_mode=WAL", &mode); code != SQLITE_OK) return fail(code);
    if (mode != "wal" && name != kMemory) Log("write-ahead log unavailable, journal mode is " + mode, {});
    // In write-ahead mode FULL syncs the log at each commit, so a committed change survives a
    // power loss. With NORMAL the latest commits could be rolled back.
    if (const int code = QueryOne(db, "PRAGMA synchronous=FULL", nullptr); code != SQLITE_OK)
        return fail(code);
    if (const int code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); code != SQLITE_OK)
        return fail(code);
    // The long wait covers the check, the journal switch and the table creation above; from here
    // on calls run under the short one.
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Renames the file and its journal files to "<file>.damaged-<n>[-wal|-shm|-journal]" so nothing is lost and a
// stale journal cannot be replayed into the fresh store.
bool MoveAside(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) return false;  // nothing there to blame: a retry would fail the same way
    for (int n = 1; n < 10'000; ++n) {
        fs::path target = file;
        target += ".damaged-" + std::to_string(n);
        // The first free number is used, so earlier damaged copies are kept: with .damaged-1 and
        // .damaged-2 present the file becomes .damaged-3. A name that cannot be examined is
        // skipped as if it were taken.
        if (fs::exists(target, error) || error) continue;
        fs::rename(file, target, error);
        if (error) {
            Log("cannot move aside " + file.string(), error.message());
            return false;
        }
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            fs::path side = file;
            side += suffix;
            if (!fs::exists(side, error)) continue;
            fs::path sideTarget = target;
            sideTarget += suffix;
            fs::rename(side, sideTarget, error);
            if (error) {
                Log("cannot move aside " + side.string(), error.message());
                // Giving up here makes Open fail instead of creating a new database next to a
                // journal that belongs to the old one.
                return false;
            }
        }
        Log("damaged save kept as " + target.string(), {});
        return true;
    }
    Log("cannot move aside " + file.string(), "no free name");
    return false;
}

// Resets a cached statement when a call is done with it, whichever way it leaves.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    // Parameter indexes start at 1, while those of Column start at 0. SQLITE_STATIC makes SQLite
    // keep the pointer without copying, so the text must stay alive until this object is destroyed
    // and clears the bindings.
    bool Bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL, so an empty view is bound as "".
        const char* data = text.data() ? text.data() : "";
        return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
               SQLITE_OK;
    }
    int Step() { return sqlite3_step(statement_); }
    // The byte count is asked for after the text, so it is the length of the UTF-8 form, and text
    // containing zero bytes is copied whole. The copy is needed because SQLite's buffer is gone
    // after the next step or reset.
    std::string Column(int index) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)))
                    : "";
    }

  private:
    sqlite3_stmt* statement_;
};

// The name is pasted into SQL text and is also the member name in the unsaved-changes file. It
// must therefore stay a fixed identifier, and renaming one would change both formats.
const char* TableName(int table) {
    return table == 0 ? "records" : "prefs";
}

// Kept apart from the two fixed tables and made on first use, so opening never has to change the schema
// (which would need the write lock another process may hold).
constexpr const char* kDamagedSchema =
    "CREATE TABLE IF NOT EXISTS damaged(id INTEGER PRIMARY KEY, key TEXT NOT NULL, value TEXT NOT NULL)";

// Runs `body` inside BEGIN IMMEDIATE ... COMMIT; any failure rolls back. Returns SQLITE_OK or the failure.
int InTransaction(sqlite3* db, const std::function<int()>& body) {
    if (const int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr); code != SQLITE_OK)
        return code;
    int code = body();
    if (code == SQLITE_OK) code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

// A successful sqlite3_step returns DONE or ROW, not OK. This maps both to OK so that writes can
// be compared and passed on like the results of sqlite3_exec.
int Done(int code) {
    return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

// A pending change in the unsaved-changes file: a text, or null for a deletion.
std::optional<std::optional<std::string>> PendingValue(const Json& value) {
    if (value.is_null()) return std::optional<std::string>{};
    if (value.is_string()) return std::optional<std::string>{value.get<std::string>()};
    return std::nullopt;
}

// Keys come from outside, so only a bounded prefix goes into the log.
void LogFailure(sqlite3* db, const char* action, int table, std::string_view key) {
    std::string what = std::string(action) + " " + TableName(table);
    if (!key.empty()) {
        what += " '";
        what += key.substr(0, 80);
        what += "'";
    }
    Log(what + " failed", sqlite3_errmsg(db));
}

}  // namespace

// Makes at most two attempts: one on the file as it is and, if that fails for another reason than
// a lock and the file could be moved aside, one that creates a new file. Returns null when no
// store can be had.
std::unique_ptr<SaveStore> SaveStore::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    const bool inMemory = name == kMemory;
    if (!inMemory && file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        // Not fatal here: if the folder is really missing, opening the database fails and reports
        // it.
        if (error) Log("cannot create " + file.parent_path().string(), error.message());
    }

    // Once the SaveStore exists it owns `db`, so returning null after a failed Prepare closes the
    // connection through the destructor. The error message is therefore read before that return.
    // Unsaved changes are loaded last because writing them uses the prepared statements.
    auto attempt = [&](OpenFailure& failure) -> std::unique_ptr<SaveStore> {
        sqlite3* db = OpenChecked(name, failure);
        if (!db) return nullptr;
        std::unique_ptr<SaveStore> store(new SaveStore(db, inMemory ? fs::path() : file));
        if (!store->Prepare()) {
            // Tables of the right names but another shape: as unusable as a damaged file.
            failure = {SQLITE_CORRUPT, std::string("unexpected tables: ") + sqlite3_errmsg(db)};
            return nullptr;
        }
        store->LoadUnsaved();
        return store;
    };

    OpenFailure failure;
    if (auto store = attempt(failure)) return store;
    Log("cannot open " + name, failure.message);
    if (IsLockError(failure.code)) return nullptr;  // in use elsewhere, not damaged: leave it be
    if (inMemory || !MoveAside(file)) return nullptr;
    if (auto store = attempt(failure)) return store;
    Log("cannot create a fresh store at " + name, failure.message);
    return nullptr;
}

SaveStore::SaveStore(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}

// The last attempt to write parked changes needs the prepared statements, so it comes before they
// are finalized. They in turn go before the connection, because sqlite3_close_v2 keeps a
// connection alive until its last statement is finalized.
SaveStore::~SaveStore() {
    if (HasPendingWrites() && !WritePending()) SaveUnsaved();
    for (auto& table : statements_)
        for (sqlite3_stmt* statement : table) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

// Preparing also tests the tables, since SQLite resolves table and column names at this point. The
// SQL texts must stand in the order of the Query values, because Statement uses those as indexes.
bool SaveStore::Prepare() {
    for (int table = 0; table < 2; ++table) {
        const std::string name = TableName(table);
        const std::array<std::string, kQueryCount> sql{
            "SELECT 1 FROM " + name + " WHERE key = ?1",
            "SELECT value FROM " + name + " WHERE key = ?1",
            "INSERT OR REPLACE INTO " + name + "(key, value) VALUES(?1, ?2)",
            "DELETE FROM " + name + " WHERE key = ?1",
            "DELETE FROM " + name,
            "SELECT key, value FROM " + name + " ORDER BY key",
        };
        for (int query = 0; query < kQueryCount; ++query) {
            sqlite3_stmt*& statement =
                statements_[static_cast<std::size_t>(table)][static_cast<std::size_t>(query)];
            if (sqlite3_prepare_v3(db_, sql[static_cast<std::size_t>(query)].c_str(), -1,
                                   SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
                return false;
        }
    }
    return true;
}

sqlite3_stmt* SaveStore::Statement(Table table, Query query) const {
    return statements_[static_cast<std::size_t>(table)][static_cast<std::size_t>(query)];
}

// Parked state is consulted from newest to oldest: a change to this key, then a parked clearing of
// the table, then the database. After a parked clearing followed by a put of "b", "b" exists and
// "a" does not, even though the file may still hold both.
bool SaveStore::Has(Table table, std::string_view key) {
    const Pending& pending = pending_[static_cast<std::size_t>(table)];
    if (auto it = pending.changes.find(key); it != pending.changes.end()) return it->second.has_value();
    if (pending.cleared) return false;
    StatementUse use(Statement(table, kHas));
    const int code = use.Bind(1, key) ? use.Step() : SQLITE_MISUSE;
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) LogFailure(db_, "looking up", static_cast<int>(table), key);
    return false;
}

// Looks in the same order as Has. A parked deletion is an empty optional, so returning the parked
// entry as it is already means "not there". A failed read is logged and otherwise looks like a
// missing key.
std::optional<std::string> SaveStore::Get(Table table, std::string_view key) {
    const Pending& pending = pending_[static_cast<std::size_t>(table)];
    if (auto it = pending.changes.find(key); it != pending.changes.end()) return it->second;
    if (pending.cleared) return std::nullopt;
    StatementUse use(Statement(table, kGet));
    const int code = use.Bind(1, key) ? use.Step() : SQLITE_MISUSE;
    if (code == SQLITE_ROW) return use.Column(0);
    if (code != SQLITE_DONE) LogFailure(db_, "reading", static_cast<int>(table), key);
    return std::nullopt;
}

// Lays the parked changes over the rows of the file, or over nothing when a clearing is parked.
// The result is ordered by key on both paths: by the query when nothing is parked, by the map when
// changes are merged in.
SaveStore::Entries SaveStore::All(Table table) {
    const Pending& pending = pending_[static_cast<std::size_t>(table)];
    Entries entries;
    if (!pending.cleared) {
        StatementUse use(Statement(table, kAll));
        int code;
        while ((code = use.Step()) == SQLITE_ROW) entries.emplace_back(use.Column(0), use.Column(1));
        if (code != SQLITE_DONE) LogFailure(db_, "listing", static_cast<int>(table), {});
    }
    if (pending.changes.empty()) return entries;
    std::map<std::string, std::string, std::less<>> merged(entries.begin(), entries.end());
    for (const auto& [key, value] : pending.changes) {
        if (value)
            merged[key] = *value;
        else
            merged.erase(key);
    }
    return {merged.begin(), merged.end()};
}

// No value means deletion. Deleting a key that has no row still ends in DONE and so counts as
// success. WritePending calls this inside its own transaction, where the statement becomes part of
// that one.
int SaveStore::WritePut(Table table, std::string_view key, std::optional<std::string_view> value) {
    // A single statement outside BEGIN/COMMIT is its own transaction.
    StatementUse use(Statement(table, value ? kPut : kRemove));
    const bool bound = use.Bind(1, key) && (!value || use.Bind(2, *value));
    return bound ? Done(use.Step()) : SQLITE_MISUSE;
}

int SaveStore::WriteRemoveAll(Table table) {
    StatementUse use(Statement(table, kRemoveAll));
    return Done(use.Step());
}

// Must run inside a transaction, as both callers see to: the table creation, the insert and the
// trim then take effect together. The table is created here because its statements cannot be
// prepared before it exists.
int SaveStore::WriteDamaged(std::string_view key, std::string_view value) {
    if (const int code = sqlite3_exec(db_, kDamagedSchema, nullptr, nullptr, nullptr); code != SQLITE_OK)
        return code;
    auto run = [&](const char* sql, bool withValue) {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        if (code != SQLITE_OK) return code;
        {
            StatementUse use(statement);
            code = use.Bind(1, key) && (!withValue || use.Bind(2, value)) ? Done(use.Step()) : SQLITE_MISUSE;
        }
        sqlite3_finalize(statement);
        return code;
    };
    // Keeps the newest kDamagedKept rows of this key, going by id. If the limit were 3 and the key
    // had ids 1, 2, 4 and 7, the subquery would pick 7, 4 and 2, and row 1 would be deleted. Rows
    // of other keys are untouched.
    const std::string trim =
        "DELETE FROM damaged WHERE key = ?1 AND id NOT IN (SELECT id FROM damaged WHERE "
        "key = ?1 ORDER BY id DESC LIMIT " +
        std::to_string(kDamagedKept) + ")";
    int code = run("INSERT INTO damaged(key, value) VALUES(?1, ?2)", true);
    if (code == SQLITE_OK) code = run(trim.c_str(), false);
    return code;
}

// `write` tries the database and returns an SQLite code; `park` records the same change in memory.
// The two must stand for the same change, since WritePending later replays what was parked. True
// means the change was written or parked, false that it was dropped after an error other than a
// lock.
bool SaveStore::Write(const char* what, std::string_view key, const std::function<int()>& write,
                      const std::function<void()>& park) {
    // Writing directly here could let an older parked value of the same key overwrite this one
    // later. RetryPending runs after parking, so a successful retry includes the new change.
    if (HasPendingWrites()) {
        // Keep the order of changes: this one joins those already waiting.
        park();
        RetryPending();
        return true;
    }
    const int code = write();
    if (code == SQLITE_OK) return true;
    if (IsLockError(code)) {
        park();
        NoteLocked();
        return true;
    }
    Log(std::string(what) + (key.empty() ? "" : " '" + std::string(key.substr(0, 80)) + "'") + " failed",
        sqlite3_errmsg(db_));
    return false;
}

// Starting the retry clock here makes the next changes wait in memory for an interval instead of
// trying the locked file at once.
void SaveStore::NoteLocked() {
    lastTry_ = std::chrono::steady_clock::now();
    Log("the save file is locked by another process; changes are kept in memory and written when it is free",
        {});
}

bool SaveStore::Put(Table table, std::string_view key, std::optional<std::string_view> value) {
    const std::string what =
        std::string(value ? "writing " : "deleting ") + TableName(static_cast<int>(table));
    return Write(
        what.c_str(), key, [&] { return WritePut(table, key, value); },
        [&] {
            auto& changes = pending_[static_cast<std::size_t>(table)].changes;
            // One entry per key is enough because only the last value counts. The key and value
            // are copied, since the caller's views do not outlive the call.
            changes.insert_or_assign(std::string(key),
                                     value ? std::optional<std::string>(std::string(*value)) : std::nullopt);
        });
}

bool SaveStore::RemoveAll(Table table) {
    const std::string what = std::string("clearing ") + TableName(static_cast<int>(table));
    return Write(
        what.c_str(), {}, [&] { return WriteRemoveAll(table); },
        [&] {
            Pending& pending = pending_[static_cast<std::size_t>(table)];
            // Changes parked earlier are dropped because the clearing would delete them anyway.
            // What remains in `changes` is thus newer than the clearing, a rule the reads and
            // WritePending rely on.
            pending.cleared = true;
            pending.changes.clear();
        });
}

std::optional<std::string> SaveStore::NewestDamaged(std::string_view key) {
    for (auto it = pendingDamaged_.rbegin(); it != pendingDamaged_.rend(); ++it)
        if (it->first == key) return it->second;
    const auto values = DamagedValues(key);
    if (values.empty()) return std::nullopt;
    return values.front();
}

// Only the newest kept value is compared, so reporting the same damage again does not push older
// values out. Keeping A, A, B, A stores A, B, A.
bool SaveStore::KeepDamaged(std::string_view key, std::string_view value) {
    if (NewestDamaged(key) == value) return true;
    return Write(
        "keeping a damaged value of", key,
        [&] { return InTransaction(db_, [&] { return WriteDamaged(key, value); }); },
        [&] { pendingDamaged_.emplace_back(key, value); });
}

// Returns the newest first: parked values are newer than those in the file and come first, last
// parked at the front. The limit is applied after joining both, as parked values have not yet been
// trimmed.
std::vector<std::string> SaveStore::DamagedValues(std::string_view key) {
    std::vector<std::string> values;
    for (auto it = pendingDamaged_.rbegin(); it != pendingDamaged_.rend(); ++it)
        if (it->first == key) values.push_back(it->second);
    sqlite3_stmt* statement = nullptr;
    // No such table yet simply means nothing was kept.
    if (sqlite3_prepare_v2(db_, "SELECT value FROM damaged WHERE key = ?1 ORDER BY id DESC", -1, &statement,
                           nullptr) == SQLITE_OK) {
        StatementUse use(statement);
        if (use.Bind(1, key))
            while (use.Step() == SQLITE_ROW) values.push_back(use.Column(0));
    }
    sqlite3_finalize(statement);
    if (values.size() > static_cast<std::size_t>(kDamagedKept)) values.resize(kDamagedKept);
    return values;
}

bool SaveStore::HasPendingWrites() const {
    return pending_[0].cleared || pending_[1].cleared || !pending_[0].changes.empty() ||
           !pending_[1].changes.empty() || !pendingDamaged_.empty();
}

void SaveStore::RetryPending() {
    if (!HasPendingWrites() || std::chrono::steady_clock::now() - lastTry_ < kRetryInterval) return;
    WritePending();
}

// Skips the retry interval and tries at once. Also returns true when nothing was waiting.
bool SaveStore::FlushPending() {
    return WritePending();
}

// Writes everything parked in one transaction, so either all of it reaches the file or none does.
// The parked state is emptied only after the commit, which lets a failed attempt simply be
// repeated later.
bool SaveStore::WritePending() {
    if (!HasPendingWrites()) return true;
    lastTry_ = std::chrono::steady_clock::now();
    std::size_t count = pendingDamaged_.size();
    const int code = InTransaction(db_, [&] {
        for (int t = 0; t < 2; ++t) {
            const auto table = static_cast<Table>(t);
            const Pending& pending = pending_[static_cast<std::size_t>(t)];
            // The clearing goes first because the changes of that table were made after it; the
            // other way round it would delete them.
            if (pending.cleared)
                if (const int c = WriteRemoveAll(table); c != SQLITE_OK) return c;
            for (const auto& [key, value] : pending.changes) {
                const int c =
                    value ? WritePut(table, key, std::string_view(*value)) : WritePut(table, key, {});
                if (c != SQLITE_OK) return c;
            }
            // Only for the log message. Two damaged values plus a cleared table with three changes
            // give 2 + 3 + 1 = 6.
            count += pending.changes.size() + (pending.cleared ? 1 : 0);
        }
        for (const auto& [key, value] : pendingDamaged_)
            if (const int c = WriteDamaged(key, value); c != SQLITE_OK) return c;
        return SQLITE_OK;
    });
    if (code != SQLITE_OK) {
        if (!IsLockError(code)) Log("writing the changes kept in memory failed", sqlite3_errmsg(db_));
        return false;
    }
    pending_ = {};
    pendingDamaged_.clear();
    Log("the save file is free again; " + std::to_string(count) + " kept changes written", {});
    // The unsaved-changes file goes only after its content is committed, so a crash before that
    // point still leaves it for the next start.
    if (unsavedFileInUse_) {
        std::error_code error;
        fs::remove(UnsavedFile(), error);
        unsavedFileInUse_ = false;
    }
    return true;
}

std::filesystem::path SaveStore::UnsavedFile() const {
    fs::path unsaved = file_;
    unsaved += ".unsaved";
    return unsaved;
}

// The changes still waiting at close, as JSON beside the save file; written to a temporary name first so a
// crash midway leaves the previous one intact.
void SaveStore::SaveUnsaved() {
    if (file_.empty()) return;
    Json document = Json::object();
    for (int t = 0; t < 2; ++t) {
        const Pending& pending = pending_[static_cast<std::size_t>(t)];
        Json changes = Json::object();
        for (const auto& [key, value] : pending.changes) changes[key] = value ? Json(*value) : Json(nullptr);
        document[TableName(t)] = {{"cleared", pending.cleared}, {"changes", std::move(changes)}};
    }
    Json damaged = Json::array();
    for (const auto& [key, value] : pendingDamaged_) damaged.push_back({key, value});
    document["damaged"] = std::move(damaged);

    const fs::path target = UnsavedFile();
    fs::path temporary = target;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << DumpJson(document);
        // Buffered data may fail to reach the disk only now, so the stream is checked after
        // flushing and before the rename replaces an older file. The enclosing block closes the
        // stream before that rename.
        if (!out.flush()) {
            Log("the save file is still locked and " + temporary.string() + " cannot be written",
                "unsaved changes are lost");
            return;
        }
    }
    std::error_code error;
    // Replacing an existing unsaved-changes file loses nothing that was read from it: LoadUnsaved
    // put its content into the parked state, which has just been written out again.
    fs::rename(temporary, target, error);
    if (error) {
        Log("cannot write " + target.string(), error.message());
        return;
    }
    Log("the save file is still locked; unsaved changes kept in " + target.string() + " for the next start",
        {});
}

void SaveStore::LoadUnsaved() {
    if (file_.empty()) return;
    const fs::path source = UnsavedFile();
    std::error_code error;
    if (!fs::is_regular_file(source, error)) return;
    std::ifstream in(source, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::string problem;
    const auto document = ParseJson(text, &problem, JsonErrorDetail::PositionOnly);
    // Filled first and moved into the members only when the whole document has proved well-formed,
    // so a bad entry near the end cannot leave half of the changes parked.
    std::array<Pending, 2> pending;
    std::vector<std::pair<std::string, std::string>> damaged;
    auto read = [&]() -> bool {
        if (!document || !document->is_object()) return false;
        for (int t = 0; t < 2; ++t) {
            // A table that is absent is taken as having no changes, but one that is present must
            // have both members with the right types.
            const Json* part = FindMember(*document, TableName(t));
            if (!part) continue;
            const Json* cleared = FindMember(*part, "cleared");
            const Json* changes = FindMember(*part, "changes");
            if (!cleared || !cleared->is_boolean() || !changes || !changes->is_object()) return false;
            pending[static_cast<std::size_t>(t)].cleared = cleared->get<bool>();
            for (auto it = changes->begin(); it != changes->end(); ++it) {
                auto value = PendingValue(it.value());
                if (!value) return false;
                pending[static_cast<std::size_t>(t)].changes.emplace(it.key(), std::move(*value));
            }
        }
        if (const Json* kept = FindMember(*document, "damaged")) {
            if (!kept->is_array()) return false;
            for (const Json& entry : *kept) {
                if (!entry.is_array() || entry.size() != 2 || !entry[0].is_string() || !entry[1].is_string())
                    return false;
                damaged.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
            }
        }
        return true;
    };
    if (!read()) {
        // Renamed rather than deleted so the content can still be looked at, and so that the next
        // start does not trip over it again.
        fs::path aside = source;
        aside += ".damaged";
        fs::rename(source, aside, error);
        Log("unsaved changes in " + source.string() + " are unreadable" +
                (problem.empty() ? "" : " (" + problem + ")"),
            "kept as " + aside.string());
        return;
    }
    pending_ = std::move(pending);
    pendingDamaged_ = std::move(damaged);
    // Set before WritePending, which deletes the file on success only when this flag is set.
    unsavedFileInUse_ = true;
    Log("writing the changes left unsaved by the last run from " + source.string(), {});
    // If the write does not succeed, the store still opens: the changes stay parked, visible to
    // reads, and later changes try again.
    if (!WritePending()) NoteLocked();
}

bool SaveStore::HasKey(std::string_view key) {
    return Has(Table::Records, key);
}
std::optional<std::string> SaveStore::Load(std::string_view key) {
    return Get(Table::Records, key);
}
// True does not promise that the value is on disk, only that it is written or parked; Load returns
// it in both cases.
bool SaveStore::Save(std::string_view key, std::string_view value) {
    return Put(Table::Records, key, value);
}
// A missing value is what makes Put delete. Deleting an unknown key succeeds as well.
bool SaveStore::Delete(std::string_view key) {
    return Put(Table::Records, key, std::nullopt);
}
SaveStore::Entries SaveStore::AllRecords() {
    return All(Table::Records);
}

bool SaveStore::HasPref(std::string_view key) {
    return Has(Table::Prefs, key);
}
std::optional<std::string> SaveStore::GetPref(std::string_view key) {
    return Get(Table::Prefs, key);
}
bool SaveStore::SetPref(std::string_view key, std::string_view value) {
    return Put(Table::Prefs, key, value);
}
bool SaveStore::DeletePref(std::string_view key) {
    return Put(Table::Prefs, key, std::nullopt);
}
// Records are left alone. Under a lock the clearing is parked, and prefs already read as empty
// from then on.
bool SaveStore::DeleteAllPrefs() {
    return RemoveAll(Table::Prefs);
}
SaveStore::Entries SaveStore::AllPrefs() {
    return All(Table::Prefs);
}

}  // namespace engine
