#pragma once
// Storage in one SQLite file: WAL journal with full sync (balances live here), a pool of connections so
// reads run in parallel, writers serialised in-process, leaderboard order in a RankIndex.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/storage/RankIndex.h"
#include "devserver/storage/SqliteConnection.h"
#include "devserver/storage/Storage.h"

namespace devserver {

class SqliteStorage final : public Storage {
  public:
    // Opens or creates the database. A file that is damaged or not a database is left untouched and
    // reported in `error`.
    static std::unique_ptr<SqliteStorage> Open(const std::string& path, std::string& error);

    std::unique_ptr<StorageSession> Begin(Access access) override;

  private:
    class Session;

    explicit SqliteStorage(std::string path);
    std::unique_ptr<SqliteConnection> Checkout();
    void Return(std::unique_ptr<SqliteConnection> connection);
    std::vector<RankIndex::Entry> LoadBoard(const BoardKey& key);

    const std::string path_;
    std::mutex poolMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    std::mutex writeMutex_;
    RankIndex ranks_;
    std::atomic<std::uint64_t> profileVersion_{0};
};

}  // namespace devserver
