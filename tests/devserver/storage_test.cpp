// The storage on its own: damaged files, reopening, and the in-memory order against a plain sort.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "devserver/storage/RankIndex.h"
#include "devserver/storage/SqliteStorage.h"
#include "tests/support/TempDir.h"

namespace devserver {
namespace {

// Binary mode reads the bytes without newline translation, so a comparison with the original
// string is byte for byte.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Open has to refuse foreign content by returning null with an error that names the file, and must
// leave every byte as it was.
TEST(SqliteStorageTest, AFileThatIsNotADatabaseIsLeftAlone) {
    TempDir dir;
    const auto file = dir.path / "devserver.db";
    const std::string garbage =
        "this is not a database, it is a shopping list: eggs, milk" + std::string(4000, '!');
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Open reads it.
    std::ofstream(file, std::ios::binary) << garbage;
    std::string error;
    EXPECT_EQ(SqliteStorage::Open(file.string(), error), nullptr);
    EXPECT_NE(error.find("devserver.db"), std::string::npos) << error;
    EXPECT_EQ(ReadAll(file), garbage);

    EXPECT_EQ(SqliteStorage::Open(dir.path.string(), error), nullptr);  // a directory
}

TEST(SqliteStorageTest, AnUncommittedSessionLeavesNoTrace) {
    TempDir dir;
    std::string error;
    auto storage = SqliteStorage::Open((dir.path / "s.db").string(), error);
    ASSERT_TRUE(storage) << error;
    const BoardKey board{"bestScore", ""};
    std::int32_t id = 0;
    {
        // The inner braces destroy this session before the next Begin; its Commit sets the
        // baseline of cash 0 and score 50.
        auto session = storage->Begin(Storage::Access::kWrite);
        id = session->CreatePlayer(1);
        session->SetScore(board, id, 50, 1);
        session->Commit();
    }
    {
        auto session = storage->Begin(Storage::Access::kWrite);
        auto player = session->FindPlayer(id);
        player->totalCash = 999;
        session->SavePlayer(*player);
        session->SetScore(board, id, 70, 2);
        // Ends without Commit.
    }
    // Score and StandingOf are checked separately, because dropping the session has to undo the 70
    // in both answers.
    auto session = storage->Begin(Storage::Access::kRead);
    EXPECT_EQ(session->FindPlayer(id)->totalCash, 0);
    EXPECT_EQ(session->Score(board, id), 50);
    EXPECT_EQ(session->StandingOf(board, id)->value, 50);
}

TEST(SqliteStorageTest, AnOpenidBelongsToOneAccount) {
    TempDir dir;
    std::string error;
    auto storage = SqliteStorage::Open((dir.path / "s.db").string(), error);
    ASSERT_TRUE(storage) << error;
    auto session = storage->Begin(Storage::Access::kWrite);
    auto a = session->FindPlayer(session->CreatePlayer(1));
    auto b = session->FindPlayer(session->CreatePlayer(1));
    a->openid = "wx";
    session->SavePlayer(*a);
    b->openid = "wx";
    // The same session goes on working after the throw, so a refused save does not end it.
    EXPECT_THROW(session->SavePlayer(*b), StorageError);
    // Unbound accounts do not collide with each other.
    auto c = session->FindPlayer(session->CreatePlayer(1));
    b->openid.clear();
    session->SavePlayer(*b);
    session->SavePlayer(*c);
    // The failed save must not have moved "wx" from a to b.
    EXPECT_EQ(session->FindPlayerByOpenid("wx"), a->id);
}

// The index is compared with a plain map, sorted afresh after each random change. The fixed seed
// makes a failing step repeatable, and 40 players sharing 20 possible values make ties certain.
TEST(RankIndexTest, FollowsChangesLikeAFullSort) {
    std::mt19937 random(11);
    std::map<std::int32_t, RankIndex::Entry> truth;
    for (std::int32_t id = 1; id <= 40; ++id)
        truth[id] = {static_cast<std::int32_t>(random() % 20 + 1), id % 7, id};
    // The loader reads truth by reference when called. Since truth changes only after Apply, a
    // load made within Apply still sees the board before that change.
    RankIndex index([&](const BoardKey&) {
        std::vector<RankIndex::Entry> entries;
        for (const auto& [id, entry] : truth) entries.push_back(entry);
        return entries;
    });
    const BoardKey key{"b", ""};
    for (int step = 0; step < 400; ++step) {
        // Step 0 changes nothing, so the first comparison covers the board just as loaded.
        if (step > 0) {
            // Ids run to 50 but only 1 to 40 exist at first, so changes can also add new players.
            const std::int32_t id = static_cast<std::int32_t>(random() % 50 + 1);
            const std::int32_t value = static_cast<std::int32_t>(random() % 22) - 1;  // -1 and 0 remove
            const Millis reached = step;
            index.Apply(key, id, value, reached);
            if (value > 0)
                truth[id] = {value, reached, id};
            else
                truth.erase(id);
        }
        std::vector<RankIndex::Entry> sorted;
        for (const auto& [id, entry] : truth) sorted.push_back(entry);
        std::sort(sorted.begin(), sorted.end(), RankIndex::Ahead);
        // At most 50 players exist, so a limit of 100 returns the whole board.
        const auto page = index.Page(key, 1, 100);
        ASSERT_EQ(page.size(), sorted.size()) << "step " << step;
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            ASSERT_EQ(page[i].playerId, sorted[i].playerId) << "step " << step;
            // Tied values do not share a rank: position i holds rank i + 1.
            ASSERT_EQ(index.StandingOf(key, sorted[i].playerId)->rank, static_cast<std::int32_t>(i + 1));
        }
    }
    // Id 999 is never used above, so it has no standing.
    EXPECT_FALSE(index.StandingOf(key, 999));
    EXPECT_TRUE(index.Page(key, 0, 5).empty());
}

}  // namespace
}  // namespace devserver
