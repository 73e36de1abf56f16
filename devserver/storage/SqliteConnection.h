#pragma once
// One SQLite connection with its prepared statements. SQL is always prepared and bound, never built from
// request text.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace devserver {

class SqliteConnection {
  public:
    // Throws StorageError when the file cannot be opened.
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Runs statements that take no parameters and return nothing (schema, pragmas, transactions).
    void Execute(const char* sql);
    sqlite3_stmt* Prepared(const char* sql);
    std::int64_t LastInsertId() const;
    int Changes() const;
    [[noreturn]] void Fail(std::string_view what) const;

  private:
    sqlite3* db_ = nullptr;
    std::unordered_map<std::string_view, sqlite3_stmt*> statements_;
};

// One run of a prepared statement: binds the arguments, steps, reads columns, and resets the statement
// when it goes out of scope so the connection can reuse it.
class Query {
  public:
    template <typename... Args>
    Query(SqliteConnection& connection, const char* sql, const Args&... args)
        : connection_(connection), statement_(connection.Prepared(sql)) {
        int index = 0;
        (Bind(++index, args), ...);
    }
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // True while there is a row to read.
    bool Step();
    // Steps to the end (statements without rows).
    void Run();

    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

  private:
    void Bind(int index, std::int64_t value);
    void Bind(int index, std::int32_t value) { Bind(index, std::int64_t{value}); }
    void Bind(int index, bool value) { Bind(index, std::int64_t{value ? 1 : 0}); }
    void Bind(int index, std::string_view value);
    void Bind(int index, const std::string& value) { Bind(index, std::string_view(value)); }
    void Bind(int index, const char* value) { Bind(index, std::string_view(value)); }
    void Bind(int index, std::nullptr_t);
    void Bind(int index, const std::optional<std::string>& value) {
        if (value)
            Bind(index, std::string_view(*value));
        else
            Bind(index, nullptr);
    }

    SqliteConnection& connection_;
    sqlite3_stmt* statement_;
};

}  // namespace devserver
