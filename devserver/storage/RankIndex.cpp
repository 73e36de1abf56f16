/*
 * Keeps each loaded board twice, as a sorted vector for ranks and as a map from player to entry.
 * Reads go through WithBoard, which loads a missing board first, while Apply and Forget change
 * boards under the exclusive lock. Both copies of an entry must stay identical, because the map's
 * copy is the search key for the vector.
 */
#include "devserver/storage/RankIndex.h"

#include <algorithm>
#include <mutex>

namespace devserver {

// The id as last tie-break gives no two players the same position, which lets a binary search find
// one exact entry.
bool RankIndex::Ahead(const Entry& a, const Entry& b) {
    if (a.value != b.value) return a.value > b.value;
    if (a.reached != b.reached) return a.reached < b.reached;
    return a.playerId < b.playerId;
}

// Runs `read` while a lock is held, so it should return values and not references into the board.
template <typename Read>
auto RankIndex::WithBoard(const BoardKey& key, Read read) {
    {
        std::shared_lock lock(mutex_);
        if (auto it = boards_.find(key); it != boards_.end()) return read(it->second);
    }
    // Loading holds the exclusive lock from before the database read until the board is in place, so a
    // change committed meanwhile is either in the read or applied to the loaded board afterwards.
    std::unique_lock lock(mutex_);
    // Looked up again because another thread may have loaded the board between the two locks.
    auto it = boards_.find(key);
    if (it == boards_.end()) {
        if (boards_.size() >= maxBoards_) {
            // Evicts the board that was loaded first, however recently it was read.
            auto oldest = std::min_element(boards_.begin(), boards_.end(), [](const auto& a, const auto& b) {
                return a.second.loadedAt < b.second.loadedAt;
            });
            boards_.erase(oldest);
        }
        Board board;
        board.sorted = loader_(key);
        std::sort(board.sorted.begin(), board.sorted.end(), Ahead);
        board.byPlayer.reserve(board.sorted.size());
        for (const auto& entry : board.sorted) board.byPlayer.emplace(entry.playerId, entry);
        board.loadedAt = ++loads_;
        board.version = ++changes_;
        it = boards_.emplace(key, std::move(board)).first;
    }
    return read(it->second);
}

std::optional<Standing> RankIndex::StandingOf(const BoardKey& key, std::int32_t playerId) {
    return WithBoard(key, [&](const Board& board) -> std::optional<Standing> {
        const auto found = board.byPlayer.find(playerId);
        if (found == board.byPlayer.end()) return std::nullopt;
        // The position found is the number of entries ahead, so index 0 is rank 1. Tied values
        // still get different ranks.
        const auto at = std::lower_bound(board.sorted.begin(), board.sorted.end(), found->second, Ahead);
        return Standing{playerId, found->second.value,
                        static_cast<std::int32_t>(at - board.sorted.begin()) + 1};
    });
}

std::int32_t RankIndex::ValueOf(const BoardKey& key, std::int32_t playerId) {
    return WithBoard(key, [&](const Board& board) {
        const auto found = board.byPlayer.find(playerId);
        return found == board.byPlayer.end() ? 0 : found->second.value;
    });
}

std::vector<Standing> RankIndex::Page(const BoardKey& key, std::int32_t firstRank, std::int32_t count) {
    return WithBoard(key, [&](const Board& board) {
        std::vector<Standing> page;
        if (firstRank < 1 || count <= 0) return page;
        const auto begin = static_cast<std::size_t>(firstRank - 1);
        // firstRank 11 with count 10 covers indexes 10 to 19. A start beyond the last entry leaves
        // begin at or above end, and the page stays empty.
        const auto end = std::min(board.sorted.size(), begin + static_cast<std::size_t>(count));
        for (std::size_t i = begin; i < end; ++i)
            page.push_back(
                {board.sorted[i].playerId, board.sorted[i].value, static_cast<std::int32_t>(i + 1)});
        return page;
    });
}

void RankIndex::Remove(Board& board, std::int32_t playerId) {
    const auto found = board.byPlayer.find(playerId);
    if (found == board.byPlayer.end()) return;
    // Searches with the stored entry, so the vector has to be erased from before the map entry
    // goes.
    const auto at = std::lower_bound(board.sorted.begin(), board.sorted.end(), found->second, Ahead);
    if (at != board.sorted.end() && at->playerId == playerId) board.sorted.erase(at);
    board.byPlayer.erase(found);
}

void RankIndex::Apply(const BoardKey& key, std::int32_t playerId, std::int32_t value, Millis reached) {
    std::unique_lock lock(mutex_);
    const auto it = boards_.find(key);
    if (it == boards_.end()) return;
    Board& board = it->second;
    board.version = ++changes_;
    // The old entry goes first; otherwise the player would appear twice in the vector, and emplace
    // would keep the old map entry.
    Remove(board, playerId);
    if (value <= 0) return;
    const Entry entry{value, reached, playerId};
    board.sorted.insert(std::upper_bound(board.sorted.begin(), board.sorted.end(), entry, Ahead), entry);
    board.byPlayer.emplace(playerId, entry);
}

std::uint64_t RankIndex::Version(const BoardKey& key) {
    return WithBoard(key, [](const Board& board) { return board.version; });
}

void RankIndex::Forget(const std::string& board) {
    std::unique_lock lock(mutex_);
    // Matches the name alone, so all loaded periods of that board go and are read again on next
    // use.
    std::erase_if(boards_, [&](const auto& item) { return item.first.board == board; });
}

}  // namespace devserver
