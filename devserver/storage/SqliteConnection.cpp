/*
 * Wraps a SQLite handle and its cache of prepared statements, and turns SQLite errors into
 * StorageError. A Query borrows a cached statement, binds its arguments, is stepped for rows and
 * resets the statement when destroyed. The connection owns the statements, so it must outlive its
 * queries.
 */
#include "devserver/storage/SqliteConnection.h"

#include "devserver/storage/Storage.h"

namespace devserver {

SqliteConnection::SqliteConnection(const std::string& path) {
    // Each connection is used by one thread at a time, so SQLite's own locking per call is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // The text is copied before the close because it belongs to the handle. The handle is
        // closed here since a constructor that throws gets no destructor call.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw StorageError("cannot open " + path + ": " + message);
    }
    sqlite3_extended_result_codes(db_, 1);
    // Writers are serialised in-process; the wait only covers another process holding the file.
    sqlite3_busy_timeout(db_, 5000);
}

SqliteConnection::~SqliteConnection() {
    // Statements go first: sqlite3_close refuses to close a handle that still has some.
    for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
}

void SqliteConnection::Fail(std::string_view what) const {
    throw StorageError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void SqliteConnection::Execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // SQLite allocates this message, so it is copied and then released with sqlite3_free.
        std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StorageError(text + " (in: " + std::string(sql).substr(0, 60) + ")");
    }
}

sqlite3_stmt* SqliteConnection::Prepared(const char* sql) {
    // Statement texts are string constants of the program, so their views stay valid as keys.
    const std::string_view key(sql);
    // The same text yields the same statement, so two live queries on one connection must not
    // share their SQL.
    if (auto it = statements_.find(key); it != statements_.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail("prepare");
    statements_.emplace(key, statement);
    return statement;
}

std::int64_t SqliteConnection::LastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteConnection::Changes() const {
    // Counts the rows matched by the latest INSERT, UPDATE or DELETE, even where the new values
    // equal the old.
    return sqlite3_changes(db_);
}

Query::~Query() {
    sqlite3_reset(statement_);
    // A reset keeps the bound values, so they are cleared separately.
    sqlite3_clear_bindings(statement_);
}

bool Query::Step() {
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    connection_.Fail("step");
}

void Query::Run() {
    while (Step()) {
    }
}

std::int64_t Query::Int(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string Query::Text(int column) const {
    // Fetched before the byte count, which then refers to the UTF-8 form. NULL becomes an empty
    // string; IsNull tells the two apart.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                : std::string();
}

bool Query::IsNull(int column) const {
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

void Query::Bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(statement_, index, value) != SQLITE_OK) connection_.Fail("bind");
}

void Query::Bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary argument may be gone by the
    // time of Step.
    if (sqlite3_bind_text(statement_, index, value.data(), static_cast<int>(value.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        connection_.Fail("bind");
}

void Query::Bind(int index, std::nullptr_t) {
    if (sqlite3_bind_null(statement_, index) != SQLITE_OK) connection_.Fail("bind");
}

}  // namespace devserver
