#pragma once
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite database with key/value tables.
//   records(key TEXT PRIMARY KEY, value TEXT NOT NULL)  each record as JSON text under its type name
//   prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)    the small preference store
//   damaged(id, key, value)                             stored values that could not be read whole, kept
//                                                       for support (the newest few per key)
// Every write is its own transaction with full durability (balances live here). Failures are logged and
// reported as false or nullopt; nothing throws. Use one store from one thread.
//
// While another process holds the file's write lock, writes wait only briefly and are then kept in memory
// (reads see them) and written at the next chance: the next write, RetryPending(), or closing the store.
// What is still unwritten when the store closes goes to "<file>.unsaved", which the next Open writes in.
class SaveStore {
  public:
    using Entries = std::vector<std::pair<std::string, std::string>>;

    // Opens or creates `file` (and its parent directories); ":memory:" gives a private in-memory store.
    // A damaged or unreadable file is moved aside as "<file>.damaged-<n>" and a fresh store is created.
    // Null only when no usable store can be made, or when another process holds the file locked.
    static std::unique_ptr<SaveStore> Open(const std::filesystem::path& file);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool HasKey(std::string_view key);
    std::optional<std::string> Load(std::string_view key);
    // Writes return true when the change is on disk or kept in memory for a locked file; false on any
    // other storage failure.
    bool Save(std::string_view key, std::string_view value);  // insert or replace
    bool Delete(std::string_view key);
    Entries AllRecords();  // ordered by key

    bool HasPref(std::string_view key);
    std::optional<std::string> GetPref(std::string_view key);
    bool SetPref(std::string_view key, std::string_view value);
    bool DeletePref(std::string_view key);
    bool DeleteAllPrefs();
    Entries AllPrefs();  // ordered by key

    // Keeps a stored value that could not be read whole; the same text twice in a row is kept once.
    bool KeepDamaged(std::string_view key, std::string_view value);
    std::vector<std::string> DamagedValues(std::string_view key);  // newest first

    // Changes kept in memory because the file was locked.
    bool HasPendingWrites() const;
    // Tries to write them if the last try was a while ago; cheap when nothing is pending.
    void RetryPending();
    // Tries to write them now; true when nothing is pending afterwards.
    bool FlushPending();

    // How many entries of a key's damaged values are kept.
    static constexpr int kDamagedKept = 3;

  private:
    enum class Table { Records, Prefs };
    enum Query { kHas, kGet, kPut, kRemove, kRemoveAll, kAll, kQueryCount };
    // Writes waiting for the lock, per table: a value, or nullopt for a deletion.
    struct Pending {
        bool cleared = false;  // everything not in `changes` is gone
        std::map<std::string, std::optional<std::string>, std::less<>> changes;
    };

    SaveStore(sqlite3* db, std::filesystem::path file);
    bool Prepare();
    sqlite3_stmt* Statement(Table table, Query query) const;

    bool Has(Table table, std::string_view key);
    std::optional<std::string> Get(Table table, std::string_view key);
    bool Put(Table table, std::string_view key, std::optional<std::string_view> value);
    bool RemoveAll(Table table);
    Entries All(Table table);

    int WritePut(Table table, std::string_view key, std::optional<std::string_view> value);
    int WriteRemoveAll(Table table);
    int WriteDamaged(std::string_view key, std::string_view value);
    std::optional<std::string> NewestDamaged(std::string_view key);

    // Runs `write` as one transaction; a lock error parks the change through `park` instead.
    bool Write(const char* what, std::string_view key, const std::function<int()>& write,
               const std::function<void()>& park);
    void NoteLocked();
    bool WritePending();
    std::filesystem::path UnsavedFile() const;
    void SaveUnsaved();
    void LoadUnsaved();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;  // empty for an in-memory store
    std::array<std::array<sqlite3_stmt*, kQueryCount>, 2> statements_{};
    std::array<Pending, 2> pending_;
    std::vector<std::pair<std::string, std::string>> pendingDamaged_;
    bool unsavedFileInUse_ = false;  // "<file>.unsaved" holds changes not yet in the database
    std::chrono::steady_clock::time_point lastTry_{};
};

}  // namespace engine
