/*
 * Takes saved records through their whole life on a real database file: defaults at first use,
 * writing on pause or quit, reading back in a later run, and falling back when the stored text is
 * damaged. A record names its fields in Fields(), and its manager supplies Default() and holds the
 * live copy in `data`. AppRun joins a store to an engine, and a second AppRun on the same
 * directory plays the part of a restart. The closing tests leave the store aside and look at
 * cloning and at labels that refresh when a record reports a change.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/Engine.h"
#include "engine/store/SaveStore.h"
#include "framework/data/DataBaseGUIReceiver.h"
#include "framework/data/DataSingleton.h"
#include "framework/data/TimeValue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace TarnFramework;

namespace {
// The defaults are partly non-zero (two items, two flags), so a test can tell a defaulted field
// from a zeroed one.
struct Progress : DataRecord<Progress> {
    int32_t best = 0;
    int32_t items = 2;
    List<int32_t> flags{0, 0};
    TimeValue<int32_t> daily;
    std::optional<std::string> note;
    // These strings are the keys in the stored JSON. If one is renamed, records already saved no
    // longer match it and the field loads its default.
    static constexpr auto Fields() {
        return std::make_tuple(Field("best", &Progress::best), Field("items", &Progress::items),
                               Field("flags", &Progress::flags), Field("daily", &Progress::daily),
                               Field("note", &Progress::note));
    }
};
class ProgressManager : public DataSingleton<ProgressManager, Progress> {
  public:
    Progress Default() override { return Progress{}; }
    int preSaves = 0;

  protected:
    void OnPreSave() override { ++preSaves; }
};

struct Settings : DataRecord<Settings> {
    bool music = true;
    static constexpr auto Fields() { return std::make_tuple(Field("music", &Settings::music)); }
};
class SettingsManager : public DataSingleton<SettingsManager, Settings> {
  public:
    Settings Default() override { return Settings{}; }
};

// A record whose manager's defaults are not the record's own (authored ones, say).
struct Tuning : DataRecord<Tuning> {
    int32_t lives = 0;
    int32_t speed = 0;
    static constexpr auto Fields() {
        return std::make_tuple(Field("lives", &Tuning::lives), Field("speed", &Tuning::speed));
    }
};
class TuningManager : public DataSingleton<TuningManager, Tuning> {
  public:
    // Both values differ from the zeros in the record itself, which shows where a fallback value
    // was taken from.
    Tuning Default() override {
        Tuning t;
        t.lives = 3;
        t.speed = 5;
        return t;
    }
};

// The test picks the record through `watched`, which is a plain pointer: the record belongs to the
// test and must outlive its use here.
class BestLabel : public DataBaseGUIReceiver<Progress> {
  public:
    Progress* watched = nullptr;
    int refreshes = 0;
    Progress* GetData() override { return watched; }

  protected:
    void OnValueChanged() override { ++refreshes; }
};

// One run of the application on a data directory.
struct AppRun {
    explicit AppRun(const std::filesystem::path& dir) : store(SaveStore::Open(dir / "save.db")) {
        engine.SetSaveStore(store.get());
    }
    // Declared before the engine and so destroyed after it, because the engine holds only a raw
    // pointer to the store.
    std::unique_ptr<SaveStore> store;
    Engine engine;
};
}  // namespace

TEST(DataSingletonTest, FirstStartUsesDefaultsAndWritesNothingUntilPause) {
    TempDir dir;
    AppRun run(dir.path);
    auto* m = ProgressManager::Instance();
    EXPECT_EQ(m->gameObject()->name(), "ProgressManager");
    EXPECT_EQ(m->data.items, 2);
    EXPECT_EQ(ProgressManager::DataName(), "Progress");
    EXPECT_EQ(m->transform()->parent(), DataRoot::Instance()->transform());
    m->data.best = 10;
    run.engine.Step(0.01f);
    // The changed value lives in memory only; stepping frames does not save.
    EXPECT_FALSE(run.store->HasKey("Progress"));
    // Asking for the instance is enough to create the manager, so its untouched defaults are
    // written at the pause too.
    SettingsManager::Instance();
    run.engine.Pause();
    EXPECT_TRUE(run.store->HasKey("Progress"));
    EXPECT_TRUE(run.store->HasKey("Settings"));
    EXPECT_EQ(m->preSaves, 1);
    // With the key removed by hand, a save made while resuming would show up as its return.
    run.store->Delete("Progress");
    run.engine.Resume();
    EXPECT_FALSE(run.store->HasKey("Progress"));
}

TEST(DataSingletonTest, RecordSurvivesARestartWithListsAndDates) {
    TempDir dir;
    {
        AppRun run(dir.path);
        auto* m = ProgressManager::Instance();
        m->data.best = 321;
        m->data.flags[1] = 1;
        m->data.daily.key = DateTime::FromParts(2026, 12, 23);
        m->data.daily.value = 4;
        m->data.note = "hi";
        // Quitting writes the record. The scope then closes this run before the next one opens the
        // same file.
        run.engine.Quit();
    }
    AppRun run(dir.path);
    auto& d = ProgressManager::Instance()->data;
    EXPECT_EQ(d.best, 321);
    EXPECT_EQ(d.flags, (List<int32_t>{0, 1}));
    EXPECT_EQ(d.daily.key, DateTime::FromParts(2026, 12, 23));
    EXPECT_EQ(d.daily.value, 4);
    EXPECT_EQ(d.note, "hi");
}

TEST(DataSingletonTest, OlderRecordGainsDefaultsAndDamagedOneFallsBackWithoutBeingLost) {
    TempDir dir;
    {
        auto store = SaveStore::Open(dir.path / "save.db");
        // Written straight to the store to get text the present record would not produce: fields
        // are missing and one key is unknown.
        store->Save("Progress", R"({"best": 77, "retired": true})");
        store->Save("Settings", R"({"music": "yes"})");
    }
    LogCapture log;
    AppRun run(dir.path);
    auto& p = ProgressManager::Instance()->data;
    EXPECT_EQ(p.best, 77);
    EXPECT_EQ(p.items, 2);
    EXPECT_EQ(p.flags.size(), 2u);
    EXPECT_TRUE(SettingsManager::Instance()->data.music);
    // Missing and unknown keys load without a message; only the wrong type in Settings is
    // reported.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Settings"), std::string::npos);
    // Loading leaves the stored text as it was. It is replaced by the first save, and the
    // unreadable original is then found among the damaged values.
    EXPECT_EQ(run.store->Load("Settings"), R"({"music": "yes"})");
    SettingsManager::Instance()->Save();
    EXPECT_EQ(run.store->Load("Settings"), R"({"music":true})");
    EXPECT_EQ(run.store->DamagedValues("Settings"), (std::vector<std::string>{R"({"music": "yes"})"}));
    EXPECT_TRUE(run.store->DamagedValues("Progress").empty()) << "an older record is not damaged";
}

TEST(DataSingletonTest, ADamagedMemberTakesTheManagersDefault) {
    TempDir dir;
    // The temporary store is gone at the end of this statement, before AppRun opens the same file.
    SaveStore::Open(dir.path / "save.db")->Save("Tuning", R"({"lives": "many", "speed": 7})");
    LogCapture log;
    AppRun run(dir.path);
    const Tuning& t = TuningManager::Instance()->data;
    // The text "many" cannot be read as a number, so this one field takes the manager's 3, not the
    // record's 0, while the readable speed of 7 is kept.
    EXPECT_EQ(t.lives, 3);
    EXPECT_EQ(t.speed, 7);
}

TEST(DataSingletonTest, NotJsonAtAllFallsBackToDefaultsAndIsKeptAside) {
    TempDir dir;
    SaveStore::Open(dir.path / "save.db")->Save("Progress", "{{{not json");
    LogCapture log;
    AppRun run(dir.path);
    EXPECT_EQ(ProgressManager::Instance()->data.best, 0);
    EXPECT_TRUE(log.Contains("Progress"));
    // Quitting saves the defaults under the same key, so the unreadable text must have been put
    // aside by then or it would be overwritten for good.
    run.engine.Quit();
    EXPECT_EQ(run.store->DamagedValues("Progress"), (std::vector<std::string>{"{{{not json"}));
}

TEST(DataSingletonTest, SavesWhileAnotherProcessHoldsTheFileAreKeptForTheNextRun) {
    TempDir dir;
    {
        AppRun run(dir.path);
        ProgressManager::Instance()->data.best = 40;
        SettingsManager::Instance()->data.music = false;
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path / "save.db").string().c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, and the transaction stays open, so
        // the store cannot write until the COMMIT below.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO prefs VALUES('x', '1');", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        LogCapture log;
        run.engine.Quit();
        EXPECT_TRUE(log.Contains("locked"));
        EXPECT_TRUE(run.store->HasPendingWrites());
        // The engine outlives the store here, so its pointer has to be cleared before the store is
        // destroyed.
        run.engine.SetSaveStore(nullptr);
        run.store.reset();  // still locked at exit
        // The lock is released only after the store has gone, so the values read in the next run
        // cannot have come from a late write by this one.
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    AppRun run(dir.path);
    // Both records are checked, since more than one waiting write has to survive.
    EXPECT_EQ(ProgressManager::Instance()->data.best, 40);
    EXPECT_FALSE(SettingsManager::Instance()->data.music);
}

TEST(DataSingletonTest, ClearResetAndClearAll) {
    TempDir dir;
    {
        AppRun run(dir.path);
        auto* m = ProgressManager::Instance();
        m->data.best = 5;
        m->Save();
        // Clear removes the stored text only. `data` still has best = 5, and the next pause writes
        // it back.
        m->Clear();
        EXPECT_FALSE(run.store->HasKey("Progress"));
        run.engine.Pause();  // the record in memory is written again
        EXPECT_TRUE(run.store->HasKey("Progress"));
        // ResetData works the other way round: memory returns to the defaults and the store keeps
        // best = 5.
        m->ResetData();
        EXPECT_EQ(m->data.best, 0);
    }  // no save after the reset: the old record comes back
    {
        AppRun run(dir.path);
        EXPECT_EQ(ProgressManager::Instance()->data.best, 5);
        ProgressManager::ClearAll();
        // After Clear a pause brought the key back; after ClearAll it must not.
        run.engine.Pause();
        EXPECT_FALSE(run.store->HasKey("Progress"));
    }
}

TEST(DataBaseTest, CloneSharesNestedLists) {
    Progress a;
    auto copy = std::static_pointer_cast<Progress>(a.Clone());
    // The clone is shallow: its list shares storage with the original, so this push takes a.flags
    // from two elements to three, while `best` is a separate number. Code that edits the list of a
    // clone edits the original as well.
    copy->flags.push_back(9);
    copy->best = 3;
    EXPECT_EQ(a.flags.size(), 3u);
    EXPECT_EQ(a.best, 0);
}

TEST(DataBaseGUIReceiverTest, RefreshesOnlyForItsOwnRecordAndReadsTheField) {
    Engine engine;
    Progress mine, other;
    mine.best = 12;
    auto* obj = GameObject::Create("label");
    // Kept inactive while it is set up, so the field name and the record are in place when the
    // first refresh happens on activation.
    obj->SetActive(false);
    auto* label = obj->AddComponent<BestLabel>();
    label->dataFieldName = "best";
    label->watched = &mine;
    obj->SetActive(true);
    EXPECT_EQ(label->refreshes, 1);  // first display
    // The same type but another object: the label compares the record itself, not just its type.
    other.DataChanged();
    EXPECT_EQ(label->refreshes, 1);
    mine.DataChanged();
    EXPECT_EQ(label->refreshes, 2);
    EXPECT_EQ(label->GetValue<int32_t>(), 12);
    // The requested type must match the field's type; an int32_t is not converted to text.
    EXPECT_EQ(label->GetValue<std::string>(), std::nullopt);
    label->autoChange = false;
    mine.DataChanged();
    EXPECT_EQ(label->refreshes, 2);
    obj->SetActive(false);
    // Switched on again so that being inactive is the only thing left to hold back the refresh.
    label->autoChange = true;
    mine.DataChanged();
    EXPECT_EQ(label->refreshes, 2);
}
