/*
 * Runs the save store against real SQLite files in a temporary directory and checks what is
 * readable after the store is closed and opened again. The tests fall into three groups: ordinary
 * reading and writing, files that can't be used as they are, and files locked by a second
 * connection. Files are prepared or inspected through the raw SQLite API or plain file streams, so
 * the store's results are compared with something it did not report itself. Engine log lines go
 * into a vector of the fixture, where tests look for what was reported. A store has to be closed,
 * by leaving a scope or resetting its pointer, before a second open can show what reached the
 * disk.
 */
#include "engine/store/SaveStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class SaveStoreTest : public ::testing::Test {
  protected:
    // Process id plus test name keep test processes that run side by side out of each other's
    // files. The directory is removed first because a crashed run skips TearDown and its process
    // id can come back. It is not created here: the store or a helper does that when it is needed.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("savestore-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        previousSink_ = SetLogSink([this](std::string_view line) { log_.emplace_back(line); });
    }
    void TearDown() override {
        // The installed sink captures this fixture and writes to log_, so the old sink has to be
        // back before the fixture is destroyed.
        SetLogSink(std::move(previousSink_));
        fs::remove_all(dir_);
    }

    fs::path File() const { return dir_ / "save.db"; }
    // Matches a part of a line, so tests don't depend on the full wording of a message.
    bool Logged(std::string_view part) const {
        for (const auto& line : log_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string, so comparing with non-empty content also proves that the file exists.
    static std::string ReadAll(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Replaces existing content. The stream is a temporary that closes at the end of its
    // statement, so the bytes are written out before the caller goes on.
    static void WriteAll(const fs::path& file, const std::string& bytes) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path dir_;
    std::vector<std::string> log_;
    LogSink previousSink_;
};

TEST_F(SaveStoreTest, RecordSurvivesReopening) {
    {
        auto store = SaveStore::Open(File());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->HasKey("UserData"));
        EXPECT_EQ(store->Load("UserData"), std::nullopt);
        EXPECT_TRUE(store->Save("UserData", R"({"coins":1})"));
        // The second save under the same key replaces the first: after reopening, the value is 2
        // and not 1.
        EXPECT_TRUE(store->Save("UserData", R"({"coins":2})"));
    }
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasKey("UserData"));
    EXPECT_EQ(store->Load("UserData"), R"({"coins":2})");
    // The message part is evaluated only if the check fails, which means the log has a line;
    // front() is not called on an empty vector.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

TEST_F(SaveStoreTest, CreatesParentDirectoriesAndUsesWriteAheadLog) {
    const fs::path file = dir_ / "a" / "b" / "save.db";
    // The returned store is a temporary and closes within this statement, before the raw
    // connection below opens the file.
    ASSERT_TRUE(SaveStore::Open(file));
    ASSERT_TRUE(fs::exists(file));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // SQLite records write-ahead mode in the database file itself, so a connection that did not
    // set it still reports it.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // The column text belongs to the statement, so it is compared before this call frees it.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, DeleteRemovesOnlyThatRecord) {
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    store->Save("a", "1");
    store->Save("b", "2");
    EXPECT_TRUE(store->Delete("a"));
    // Deleting a key that is absent counts as success; the result tells whether the operation
    // worked, not whether a row was there.
    EXPECT_TRUE(store->Delete("never-there"));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->Load("b"), "2");
}

TEST_F(SaveStoreTest, KeysAndValuesAreStoredVerbatim) {
    // SQLite's name for a database held only in memory, so this test leaves no file behind.
    auto store = SaveStore::Open(":memory:");
    ASSERT_TRUE(store);
    // The samples cover quotes that would end an SQL literal, an embedded NUL, an empty text,
    // multi-byte characters and a long text. The explicit length 10 is needed because the string
    // constructor would otherwise stop at the NUL and test plain "nul".
    const std::string tricky[] = {"'); DROP TABLE records; --", std::string("nul\0inside", 10), "",
                                  "\xC3\xA9t\xC3\xA9", std::string(100'000, 'x')};
    for (const std::string& text : tricky) {
        // The same text serves as key and value, so both columns go through the same checks.
        ASSERT_TRUE(store->Save(text, text));
        EXPECT_EQ(store->Load(text), text);
    }
    // The five keys differ, so a total of five shows that no two of them were merged, for instance
    // by cutting one short.
    EXPECT_EQ(store->AllRecords().size(), std::size(tricky));

    // A default view has no data pointer; it must still store an empty text, not SQL NULL.
    EXPECT_TRUE(store->Save("empty", std::string_view{}));
    EXPECT_TRUE(store->SetPref(std::string_view{}, std::string_view{}));
    EXPECT_EQ(store->Load("empty"), "");
    EXPECT_EQ(store->GetPref(""), "");
}

TEST_F(SaveStoreTest, PrefsAreIndependentOfRecords) {
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    // The same name is used in both places on purpose: a shared table would let one write replace
    // the other.
    store->Save("volume", "record");
    store->SetPref("volume", "0.5");
    store->SetPref("language", "en");
    EXPECT_EQ(store->GetPref("volume"), "0.5");
    EXPECT_EQ(store->Load("volume"), "record");

    EXPECT_TRUE(store->DeletePref("volume"));
    EXPECT_FALSE(store->HasPref("volume"));
    EXPECT_TRUE(store->HasKey("volume"));

    // Only "language" is left to delete here, and the record named "volume" has to outlive this
    // call as well.
    EXPECT_TRUE(store->DeleteAllPrefs());
    EXPECT_TRUE(store->AllPrefs().empty());
    EXPECT_EQ(store->Load("volume"), "record");
}

TEST_F(SaveStoreTest, ListsEntriesOrderedByKey) {
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    // The keys go in unsorted, so the expected order can't come about by insertion order.
    for (const char* key : {"m", "b", "z", "a"}) store->Save(key, std::string(key) + "!");
    store->SetPref("p", "1");
    const SaveStore::Entries expected{{"a", "a!"}, {"b", "b!"}, {"m", "m!"}, {"z", "z!"}};
    EXPECT_EQ(store->AllRecords(), expected);
    EXPECT_EQ(store->AllPrefs(), (SaveStore::Entries{{"p", "1"}}));
}

TEST_F(SaveStoreTest, GarbageFileIsKeptAsideAndReplacedByFreshStore) {
    // The fixed seed gives the same garbage on each run, so a failure can be repeated. The cast
    // below keeps the low byte of each number.
    std::mt19937 random(7);
    std::string garbage(8192, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    WriteAll(File(), garbage);

    {
        // The block closes the store before the test overwrites the file underneath it.
        auto store = SaveStore::Open(File());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->AllRecords().empty());
        EXPECT_TRUE(store->Save("UserData", "{}"));
    }
    const fs::path aside = dir_ / "save.db.damaged-1";
    // Equality with the original bytes shows that the file was moved as a whole, without an
    // attempt to repair or truncate it.
    EXPECT_EQ(ReadAll(aside), garbage);
    EXPECT_TRUE(Logged("save.db.damaged-1")) << "the move must be logged";

    // Damaged again later: the first copy is not overwritten.
    WriteAll(File(), "not a database either");
    ASSERT_TRUE(SaveStore::Open(File()));
    EXPECT_EQ(ReadAll(aside), garbage);
    // The number goes up to the next free one: damaged-1 is taken by the first garbage file, so
    // the second becomes damaged-2.
    EXPECT_EQ(ReadAll(dir_ / "save.db.damaged-2"), "not a database either");
}

TEST_F(SaveStoreTest, DatabaseWithOtherTablesIsKeptAside) {
    fs::create_directories(dir_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
    // This is a healthy SQLite file, but its records table has no value column and there is no
    // prefs table. Being readable is therefore not enough for the store to accept a file.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE records(key TEXT PRIMARY KEY)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    // The save needs a value column, so it can succeed only in a newly made table and not in the
    // one created above.
    EXPECT_TRUE(store->Save("k", "v"));
    EXPECT_TRUE(fs::exists(dir_ / "save.db.damaged-1"));
}

TEST_F(SaveStoreTest, FileLockedByAnotherConnectionIsNotMovedAside) {
    fs::create_directories(dir_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
    // The table is committed on its own before the transaction begins. An exclusive transaction in
    // SQLite's default journal mode shuts out readers too, so the store can't even inspect the
    // file.
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);

    // A lock is not damage. Moving the file away here would take it from the connection that is
    // using it, so opening gives null and leaves the file in place.
    EXPECT_EQ(SaveStore::Open(File()), nullptr);
    EXPECT_FALSE(fs::exists(dir_ / "save.db.damaged-1"));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

TEST_F(SaveStoreTest, FileThatOpensButFailsQuickCheckIsKeptAsideAsDamaged) {
    // A real database whose last b-tree page is garbage: it opens and even answers queries, and only
    // quick_check notices.
    fs::create_directories(dir_);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().string().c_str(), &db), SQLITE_OK);
    // Fills the tables with rows k001 to k200, each holding 100 times the letter v. That is 200 x
    // 104 = 20,800 bytes of text, more than the four pages of 4096 bytes that the size check below
    // asks for.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE records(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                           "INSERT INTO records SELECT printf('k%03d', i), printf('%.100c', 'v') FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing first makes sure that the bytes read next are the complete database.
    sqlite3_close(db);
    std::string bytes = ReadAll(File());
    constexpr std::size_t kPage = 4096;
    ASSERT_GT(bytes.size(), 4 * kPage);
    const std::size_t lastPage = bytes.size() - kPage;
    // The first 100 bytes of the last page stay intact and the remaining 3996 are overwritten. The
    // page header survives, which is why simply opening the file does not reveal the damage.
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(lastPage + 100), bytes.end(), '\xff');
    WriteAll(File(), bytes);

    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->AllRecords().empty()) << "a damaged file must not be used";
    // The copy set aside still has the altered page, so nothing was repaired before the move.
    EXPECT_EQ(ReadAll(dir_ / "save.db.damaged-1"), bytes);
    EXPECT_TRUE(Logged("quick_check"));
    EXPECT_TRUE(Logged("damaged save kept as"));
}

TEST_F(SaveStoreTest, DamagedValuesAreKeptApartNewestFirst) {
    {
        auto store = SaveStore::Open(File());
        ASSERT_TRUE(store);
        // The second "v2" directly follows an equal value and adds nothing, which leaves v1, v2,
        // v3, v4. Keeping the newest three drops v1, and reading newest first gives v4, v3, v2.
        for (const char* value : {"v1", "v2", "v2", "v3", "v4"})
            EXPECT_TRUE(store->KeepDamaged("UserGameData", value));
        EXPECT_TRUE(store->KeepDamaged("GameSaveData", "g1"));
    }
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    // The same text twice in a row is kept once; only the newest few are kept.
    EXPECT_EQ(store->DamagedValues("UserGameData"), (std::vector<std::string>{"v4", "v3", "v2"}));
    EXPECT_EQ(store->DamagedValues("GameSaveData"), (std::vector<std::string>{"g1"}));
    EXPECT_TRUE(store->DamagedValues("AudioDB").empty());
    EXPECT_TRUE(store->AllRecords().empty()) << "kept values are not records";
}

// Another process (here a second connection) holding the write lock.
class WriteLock {
  public:
    // Takes the write lock at once instead of at the first write. In write-ahead mode other
    // connections can go on reading, so only the store's writes are held up. The records table has
    // to exist already, so a store must have opened the file before. The inserted row stays
    // invisible to others until the commit.
    explicit WriteLock(const fs::path& file) {
        EXPECT_EQ(sqlite3_open(file.string().c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(
            sqlite3_exec(db_, "BEGIN IMMEDIATE; INSERT OR REPLACE INTO records VALUES('Other', 'theirs');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
    }
    // Commits before closing, because SQLite rolls back a transaction that is still open when its
    // connection closes and the inserted row would be lost.
    ~WriteLock() {
        Release();
        sqlite3_close(db_);
    }
    void Release() {
        // The flag limits the commit to one, since a test may release the lock early and the
        // destructor calls this again.
        if (held_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        held_ = false;
    }

  private:
    sqlite3* db_ = nullptr;
    bool held_ = true;
};

TEST_F(SaveStoreTest, WritesToALockedFileWaitInMemoryAndGoOutAtTheNextChance) {
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    // These three writes reach the file before the lock is taken, so the later ones have older
    // values to replace or delete.
    store->Save("UserGameData", "old");
    store->SetPref("pauseTime", "1");
    store->SetPref("volume", "5");

    WriteLock lock(File());
    // Success here means that the change was accepted, not that it is on disk.
    EXPECT_TRUE(store->Save("UserGameData", "new"));
    EXPECT_TRUE(store->Save("GameSaveData", "board"));
    // This cancels a save that is itself still waiting, so the kept changes must remember the
    // latest state of a key.
    EXPECT_TRUE(store->Delete("GameSaveData"));
    // The order of these two calls matters. Clearing first removes "pauseTime" and the old
    // "volume", then 7 is set; applied the other way round, the new value would be lost too.
    EXPECT_TRUE(store->DeleteAllPrefs());
    EXPECT_TRUE(store->SetPref("volume", "7"));
    EXPECT_TRUE(store->KeepDamaged("AudioDB", "bad"));
    EXPECT_TRUE(store->HasPendingWrites());
    EXPECT_FALSE(store->FlushPending());

    // Reads see the kept changes.
    EXPECT_EQ(store->Load("UserGameData"), "new");
    EXPECT_FALSE(store->HasKey("GameSaveData"));
    EXPECT_EQ(store->AllPrefs(), (SaveStore::Entries{{"volume", "7"}}));
    EXPECT_EQ(store->DamagedValues("AudioDB"), (std::vector<std::string>{"bad"}));
    std::size_t lockedLines = 0;
    // The comparison adds 1 for a line that contains the word and 0 otherwise.
    for (const auto& line : log_) lockedLines += line.find("locked") != std::string::npos;
    EXPECT_EQ(lockedLines, 1u) << "said once, not once per write";

    lock.Release();
    EXPECT_TRUE(store->FlushPending());
    EXPECT_FALSE(store->HasPendingWrites());
    // Closes the store, so the next one has nothing but the files to read from.
    store.reset();

    auto reopened = SaveStore::Open(File());
    ASSERT_TRUE(reopened);
    // The row written by the other connection is still there beside the new value, so flushing
    // applies changes key by key and does not write back a whole table.
    EXPECT_EQ(reopened->AllRecords(), (SaveStore::Entries{{"Other", "theirs"}, {"UserGameData", "new"}}));
    EXPECT_EQ(reopened->AllPrefs(), (SaveStore::Entries{{"volume", "7"}}));
    EXPECT_EQ(reopened->DamagedValues("AudioDB"), (std::vector<std::string>{"bad"}));
}

TEST_F(SaveStoreTest, ChangesStillLockedAtCloseAreWrittenByTheNextOpen) {
    {
        auto store = SaveStore::Open(File());
        ASSERT_TRUE(store);
        store->Save("GameConfig", "kept");
        // Declared outside the store's own lifetime: it outlives the reset below and commits at
        // the end of the block, so the next open finds the file unlocked.
        WriteLock lock(File());
        store->Save("UserGameData", "best 9999");
        store->Delete("GameConfig");
        store.reset();  // quits while the other process still holds the lock
        EXPECT_TRUE(fs::exists(dir_ / "save.db.unsaved"));
    }
    auto store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    // Both kinds of change came back from the side file: "UserGameData" was added and "GameConfig"
    // deleted. The other connection's row is untouched.
    EXPECT_EQ(store->AllRecords(), (SaveStore::Entries{{"Other", "theirs"}, {"UserGameData", "best 9999"}}));
    EXPECT_FALSE(store->HasPendingWrites());
    // The side file goes away once its changes are applied; if it stayed, a later open would apply
    // them again over newer data.
    EXPECT_FALSE(fs::exists(dir_ / "save.db.unsaved"));

    // A damaged file of unsaved changes is kept aside and does not stop the store from opening.
    store.reset();
    // The text is well-formed JSON, so a check of the syntax alone would let it through.
    WriteAll(dir_ / "save.db.unsaved", R"({"records": {"cleared": "no"}})");
    store = SaveStore::Open(File());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Load("UserGameData"), "best 9999");
    EXPECT_TRUE(fs::exists(dir_ / "save.db.unsaved.damaged"));
}

TEST_F(SaveStoreTest, UnusablePathGivesNullWithoutThrowing) {
    // A regular file stands where the path needs a directory, so the parent directory can't be
    // created.
    WriteAll(dir_ / "file", "x");
    std::unique_ptr<SaveStore> store;
    EXPECT_NO_THROW(store = SaveStore::Open(dir_ / "file" / "save.db"));
    EXPECT_EQ(store, nullptr);
    EXPECT_FALSE(log_.empty());
    // The file in the way keeps its content; failing to open must not clear the path by deleting
    // it.
    EXPECT_EQ(ReadAll(dir_ / "file"), "x");
}

}  // namespace
}  // namespace engine
