#include "engine/store/SaveStore.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 2000;
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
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
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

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
    if (const int code = QueryOne(db, "PRAGMA synchronous=FULL", nullptr); code != SQLITE_OK)
        return fail(code);
    if (const int code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); code != SQLITE_OK)
        return fail(code);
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

    bool Bind(int index, std::string_view text) {
        // A null pointer would bind SQL NULL, so an empty view is bound as "".
        const char* data = text.data() ? text.data() : "";
        return sqlite3_bind_text64(statement_, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
               SQLITE_OK;
    }
    int Step() { return sqlite3_step(statement_); }
    std::string Column(int index) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)))
                    : "";
    }

  private:
    sqlite3_stmt* statement_;
};

const char* TableName(int table) {
    return table == 0 ? "records" : "prefs";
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

std::unique_ptr<SaveStore> SaveStore::Open(const std::filesystem::path& file) {
    const std::string name = file.string();
    const bool inMemory = name == kMemory;
    if (!inMemory && file.has_parent_path()) {
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
        if (error) Log("cannot create " + file.parent_path().string(), error.message());
    }

    auto attempt = [&](OpenFailure& failure) -> std::unique_ptr<SaveStore> {
        sqlite3* db = OpenChecked(name, failure);
        if (!db) return nullptr;
        std::unique_ptr<SaveStore> store(new SaveStore(db));
        if (!store->Prepare()) {
            // Tables of the right names but another shape: as unusable as a damaged file.
            failure = {SQLITE_CORRUPT, std::string("unexpected tables: ") + sqlite3_errmsg(db)};
            return nullptr;
        }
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

SaveStore::SaveStore(sqlite3* db) : db_(db) {}

SaveStore::~SaveStore() {
    for (auto& table : statements_)
        for (sqlite3_stmt* statement : table) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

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

bool SaveStore::Has(Table table, std::string_view key) {
    StatementUse use(Statement(table, kHas));
    const int code = use.Bind(1, key) ? use.Step() : SQLITE_MISUSE;
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) LogFailure(db_, "looking up", static_cast<int>(table), key);
    return false;
}

std::optional<std::string> SaveStore::Get(Table table, std::string_view key) {
    StatementUse use(Statement(table, kGet));
    const int code = use.Bind(1, key) ? use.Step() : SQLITE_MISUSE;
    if (code == SQLITE_ROW) return use.Column(0);
    if (code != SQLITE_DONE) LogFailure(db_, "reading", static_cast<int>(table), key);
    return std::nullopt;
}

bool SaveStore::Put(Table table, std::string_view key, std::string_view value) {
    // A single statement outside BEGIN/COMMIT is its own transaction.
    StatementUse use(Statement(table, kPut));
    const int code = use.Bind(1, key) && use.Bind(2, value) ? use.Step() : SQLITE_MISUSE;
    if (code == SQLITE_DONE) return true;
    LogFailure(db_, "writing", static_cast<int>(table), key);
    return false;
}

bool SaveStore::Remove(Table table, std::string_view key) {
    StatementUse use(Statement(table, kRemove));
    const int code = use.Bind(1, key) ? use.Step() : SQLITE_MISUSE;
    if (code == SQLITE_DONE) return true;
    LogFailure(db_, "deleting", static_cast<int>(table), key);
    return false;
}

bool SaveStore::RemoveAll(Table table) {
    StatementUse use(Statement(table, kRemoveAll));
    if (use.Step() == SQLITE_DONE) return true;
    LogFailure(db_, "clearing", static_cast<int>(table), {});
    return false;
}

SaveStore::Entries SaveStore::All(Table table) {
    StatementUse use(Statement(table, kAll));
    Entries entries;
    int code;
    while ((code = use.Step()) == SQLITE_ROW) entries.emplace_back(use.Column(0), use.Column(1));
    if (code != SQLITE_DONE) LogFailure(db_, "listing", static_cast<int>(table), {});
    return entries;
}

bool SaveStore::HasKey(std::string_view key) {
    return Has(Table::Records, key);
}
std::optional<std::string> SaveStore::Load(std::string_view key) {
    return Get(Table::Records, key);
}
bool SaveStore::Save(std::string_view key, std::string_view value) {
    return Put(Table::Records, key, value);
}
bool SaveStore::Delete(std::string_view key) {
    return Remove(Table::Records, key);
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
    return Remove(Table::Prefs, key);
}
bool SaveStore::DeleteAllPrefs() {
    return RemoveAll(Table::Prefs);
}
SaveStore::Entries SaveStore::AllPrefs() {
    return All(Table::Prefs);
}

}  // namespace engine
