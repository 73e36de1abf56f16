#pragma once
// Leaderboard order kept in memory, so a player's rank is a binary search instead of a count over the
// table. Boards are loaded from the database on first use and follow committed changes afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "devserver/storage/Storage.h"

namespace devserver {

class RankIndex {
  public:
    struct Entry {
        std::int32_t value = 0;
        Millis reached = 0;
        std::int32_t playerId = 0;
    };
    // Reads a whole board from the database, outside any open transaction.
    using Loader = std::function<std::vector<Entry>(const BoardKey&)>;

    explicit RankIndex(Loader loader, std::size_t maxBoards = 8)
        : loader_(std::move(loader)), maxBoards_(maxBoards) {}

    std::optional<Standing> StandingOf(const BoardKey& key, std::int32_t playerId);
    // The player's value, 0 without an entry.
    std::int32_t ValueOf(const BoardKey& key, std::int32_t playerId);
    std::vector<Standing> Page(const BoardKey& key, std::int32_t firstRank, std::int32_t count);
    // A committed change; boards not in memory pick it up when they are loaded.
    void Apply(const BoardKey& key, std::int32_t playerId, std::int32_t value, Millis reached);
    void Forget(const std::string& board);
    // Changes with every change applied to the board (and when it is loaded again).
    std::uint64_t Version(const BoardKey& key);

    // Higher value first, then earlier reached, then lower id: a strict total order.
    static bool Ahead(const Entry& a, const Entry& b);

  private:
    struct Board {
        std::vector<Entry> sorted;
        std::unordered_map<std::int32_t, Entry> byPlayer;
        std::uint64_t loadedAt = 0;
        std::uint64_t version = 0;
    };

    template <typename Read>
    auto WithBoard(const BoardKey& key, Read read);
    void Remove(Board& board, std::int32_t playerId);

    Loader loader_;
    const std::size_t maxBoards_;
    std::shared_mutex mutex_;
    std::map<BoardKey, Board> boards_;
    std::uint64_t loads_ = 0;
    std::uint64_t changes_ = 0;  // shared by all boards, so a reloaded board never repeats a version
};

}  // namespace devserver
