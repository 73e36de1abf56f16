// Framework log lines go through Debugger.Log, so the platform's debug switch silences them all.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/store/SaveStore.h"
#include "framework/core/Debugger.h"
#include "framework/data/DataSingleton.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace TarnFramework;

namespace {
struct Tally : DataRecord<Tally> {
    int32_t count = 0;
    static constexpr auto Fields() { return std::make_tuple(engine::Field("count", &Tally::count)); }
};
class TallyManager : public DataSingleton<TallyManager, Tally> {
  public:
    Tally Default() override { return Tally{}; }
};

// Loads a damaged record with the switch set as given and returns what was logged.
std::vector<std::string> LoadDamaged(std::optional<bool> debug) {
    TempDir dir;
    auto store = engine::SaveStore::Open(dir.path / "save.db");
    store->Save("Tally", "{{{not json");
    if (debug)
        Debugger::SetDebugSwitch([on = *debug] { return on; });
    else
        Debugger::SetDebugSwitch({});
    LogCapture log;
    {
        engine::Engine engine;
        engine.SetSaveStore(store.get());
        EXPECT_EQ(TallyManager::Instance()->data.count, 0);
    }
    Debugger::SetDebugSwitch({});
    return log.lines;
}
}  // namespace

TEST(FrameworkLog, ADamagedRecordLineFollowsTheDebugSwitch) {
    EXPECT_TRUE(LoadDamaged(false).empty());
    const auto on = LoadDamaged(true);
    ASSERT_EQ(on.size(), 1u);
    EXPECT_NE(on[0].find("Tally"), std::string::npos);
    EXPECT_EQ(LoadDamaged(std::nullopt), on);
}
