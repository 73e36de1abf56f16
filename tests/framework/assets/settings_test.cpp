/*
 * Writes JSON files into a shipped and a given directory, registers settings types, and checks
 * both the values the singletons end up with and the lines logged on the way. A usable given file
 * wins, then the shipped file, and the field defaults fill in what was not read. A test has to
 * write its files before it registers the types, because registering is what makes them be read
 * afresh.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "framework/assets/ResManager.h"
#include "framework/core/ScriptableSingleton.h"
#include "framework/ui/IdentitySetting.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace TarnFramework;

namespace {

// Its defaults, 3 and {1, 2}, differ from the values in the test files, so a check can tell a
// default from a value that was read.
class Tuning : public ScriptableSingleton<Tuning> {
  public:
    int32_t limit = 3;
    std::vector<int32_t> steps{1, 2};
    static constexpr auto Fields() {
        return std::make_tuple(Field("limit", &Tuning::limit), Field("steps", &Tuning::steps));
    }
};

// Settings that can be refused: no levels cannot make a game.
class Levels : public ScriptableSingleton<Levels> {
  public:
    std::vector<int32_t> levels;
    // A non-empty result marks the settings as unusable and is the reason that ends up in the log
    // line; an empty one accepts them.
    std::string Check() const { return levels.empty() ? "no levels" : ""; }
    static constexpr auto Fields() { return std::make_tuple(Field("levels", &Levels::levels)); }
};

// A shipped directory and a directory given for the run, registered as the application does.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResManager::SetSettingsDirs(shipped_.path, given_.path); }
    void TearDown() override {
        ResManager::SetSettingsDirs({}, {});
        ResManager::SetContent({});
    }
    void Ship(const std::string& name, const std::string& text) {
        std::ofstream(shipped_.path / (name + ".json")) << text;
    }
    void Give(const std::string& name, const std::string& text) {
        std::ofstream(given_.path / (name + ".json")) << text;
    }
    template <class T>
    void Register() {
        // Calling this again replaces the earlier content, so a file written since then takes
        // effect.
        ResManager::SetContent([](ResManager& r) { r.AddSettings<T>(); });
    }

    // Members are destroyed in reverse order, so the engine is gone before the directories.
    TempDir shipped_, given_;
    Engine engine_;
};

TEST_F(SettingsTest, GivenFileReplacesTheShippedOneWhole) {
    Ship("Tuning", R"({"limit": 9, "steps": [4, 5, 6]})");
    Register<Tuning>();
    EXPECT_EQ(Tuning::Instance()->limit, 9);
    EXPECT_EQ(Tuning::Instance()->steps, (std::vector<int32_t>{4, 5, 6}));

    // The two files are not merged: `steps` is absent here and falls to {1, 2}, not to the shipped
    // {4, 5, 6}.
    Give("Tuning", R"({"limit": 11})");
    Register<Tuning>();
    EXPECT_EQ(Tuning::Instance()->limit, 11);
    EXPECT_EQ(Tuning::Instance()->steps, (std::vector<int32_t>{1, 2}));  // absent: the field default
}

TEST_F(SettingsTest, DamagedOrUnusableGivenFileFallsBackToTheShippedOne) {
    Ship("Tuning", R"({"limit": 9, "steps": [4, 5, 6]})");
    Ship("Levels", R"({"levels": [1, 2]})");
    struct Case {
        const char* type;
        const char* text;
        const char* why;
    };
    // One bad member is enough to refuse a whole given file. With steps [1, 2.5], `limit` must
    // come out as the shipped 9, not as the default 3.
    const Case cases[] = {
        {"Tuning", R"({"limit": "many"})", "limit: expected integer"},
        {"Tuning", "not json", "parse error"},
        {"Tuning", "[1,2]", "expected object"},
        {"Tuning", R"({"steps": [1, 2.5]})", "steps[1]: expected integer"},
        {"Levels", R"({"levels": []})", "cannot be used: no levels"},
        {"Levels", "{}", "cannot be used: no levels"},
    };
    for (const Case& c : cases) {
        Give(c.type, c.text);
        LogCapture log;
        ResManager::SetContent([](ResManager& r) {
            r.AddSettings<Tuning>();
            r.AddSettings<Levels>();
        });
        EXPECT_EQ(Tuning::Instance()->limit, 9) << c.text;
        EXPECT_EQ(Levels::Instance()->levels, (std::vector<int32_t>{1, 2})) << c.text;
        // Exactly one line: the type whose given file is intact or absent has nothing to report.
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_NE(log.lines[0].find(std::string(c.type) + ".json refused"), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("using the shipped"), std::string::npos) << log.lines[0];
        // Without this, the last damaged "Tuning" file would still be there in the "Levels" cases
        // and add a second log line.
        std::filesystem::remove(given_.path / (std::string(c.type) + ".json"));
    }
}

// A shipped file has nothing behind it, so it is read member by member: `limit` keeps its 9 while
// the string in `steps` leaves {1, 2}. Settings that fail their check are reported but still
// handed out, here with empty levels.
TEST_F(SettingsTest, DamagedShippedFileKeepsTheMembersThatReadWellAndSaysWhatCannotBeUsed) {
    Ship("Tuning", R"({"limit": 9, "steps": "4, 5"})");
    Ship("Levels", R"({"levels": {}})");
    LogCapture log;
    ResManager::SetContent([](ResManager& r) {
        r.AddSettings<Tuning>();
        r.AddSettings<Levels>();
    });
    EXPECT_EQ(Tuning::Instance()->limit, 9);
    EXPECT_EQ(Tuning::Instance()->steps, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(Levels::Instance()->levels.empty());
    EXPECT_TRUE(log.Contains("Tuning.json: steps: expected array; those members use field defaults"));
    EXPECT_TRUE(log.Contains("Levels.json: cannot be used: no levels"));
}

TEST_F(SettingsTest, IdentitySettingErrorsNeverQuoteTheFile) {
    const std::string secret = "k3y-Zq81-secret";
    Ship("IdentitySetting", R"({"appId": "", "bizId": "", "secretKey": ""})");
    // Four ways to break the parse right around the secret: a missing comma after it, a value
    // without quotes, a string that never ends, and a raw control character inside the string.
    const std::string damaged[] = {
        R"({"appId": "app-)" + secret + R"(", "secretKey": ")" + secret + R"(" "bizId": 1})",
        R"({"secretKey": )" + secret + "}",
        R"({"secretKey": ")" + secret,
        R"({"appId": "x", "secretKey": ")" + secret + "\x01\"}",
    };
    for (const std::string& text : damaged) {
        Give("IdentitySetting", text);
        LogCapture log;
        Register<IdentitySetting>();
        EXPECT_EQ(IdentitySetting::Instance()->secretKey, "");
        // With no lines at all the loop below would check nothing and pass.
        ASSERT_FALSE(log.lines.empty());
        for (const std::string& line : log.lines) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
            // The opening characters are searched for on their own as well, to catch an excerpt
            // that was cut short.
            EXPECT_EQ(line.find("k3y"), std::string::npos) << line;
        }
    }
}

}  // namespace
