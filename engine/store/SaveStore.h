#pragma once
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save file: one SQLite database with two key/value tables.
//   records(key TEXT PRIMARY KEY, value TEXT NOT NULL)  each record as JSON text under its type name
//   prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL)    the small preference store
// Every write is its own transaction with full durability (balances live here). Failures are logged and
// reported as false or nullopt; nothing throws. Use one store from one thread.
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
    bool Save(std::string_view key, std::string_view value);  // insert or replace
    bool Delete(std::string_view key);                        // false only on a storage failure
    Entries AllRecords();                                     // ordered by key

    bool HasPref(std::string_view key);
    std::optional<std::string> GetPref(std::string_view key);
    bool SetPref(std::string_view key, std::string_view value);
    bool DeletePref(std::string_view key);
    bool DeleteAllPrefs();
    Entries AllPrefs();  // ordered by key

  private:
    enum class Table { Records, Prefs };
    enum Query { kHas, kGet, kPut, kRemove, kRemoveAll, kAll, kQueryCount };

    explicit SaveStore(sqlite3* db);
    bool Prepare();
    sqlite3_stmt* Statement(Table table, Query query) const;

    bool Has(Table table, std::string_view key);
    std::optional<std::string> Get(Table table, std::string_view key);
    bool Put(Table table, std::string_view key, std::string_view value);
    bool Remove(Table table, std::string_view key);
    bool RemoveAll(Table table);
    Entries All(Table table);

    sqlite3* db_ = nullptr;
    std::array<std::array<sqlite3_stmt*, kQueryCount>, 2> statements_{};
};

}  // namespace engine
