// The game's command line: numbers are checked, mistakes and failed outputs exit non-zero with a message,
// --help describes everything on standard output, and a window build without a display says so and stops.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/Content.h"
#include "app/art/BackgroundArt.h"
#include "app/runner/App.h"
#include "app/runner/Options.h"
#include "app/steps/ScriptSteps.h"
#include "engine/json/Json.h"
#include "tests/support/TempDir.h"

namespace {

struct Outcome {
    int code = -1;
    std::string out, err;
};

std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the real executable; `env` prefixes the command (e.g. "env -u DISPLAY").
Outcome Game(const std::string& args, const std::string& env = "") {
    TempDir dir;
    const std::string cmd = env + " " BP_GAME_BINARY " " + args + " >" + (dir.path / "out").string() + " 2>" +
                            (dir.path / "err").string() + " </dev/null";
    const int status = std::system(cmd.c_str());
    Outcome r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir.path / "out");
    r.err = Slurp(dir.path / "err");
    return r;
}

std::set<std::string> OptionNames(const std::string& text) {
    std::set<std::string> names;
    const std::regex option(R"((^|[\s`])(--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
        names.insert((*it)[2]);
    return names;
}

TEST(CommandLine, BadValuesAreRefusedWithAMessageNamingTheOption) {
    const struct {
        std::vector<std::string> args;
        const char* named;
    } cases[] = {
        {{"--frame-ms", "nan"}, "--frame-ms"},
        {{"--frame-ms", "0"}, "--frame-ms"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e30"}, "--seconds"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--size", "16385x800"}, "--size"},
        {{"--size", "20000x64"}, "--size"},
        {{"--size", "450x63"}, "--size"},
        {{"--size", "450"}, "--size"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--scene", "7"}, "--scene"},
        {{"--scene", "-1"}, "--scene"},
        {{"--autoplay", "0"}, "--autoplay"},
        {{"--device-time", "yesterday"}, "--device-time"},
        {{"--dump"}, "--dump"},
        {{"--bogus"}, "--bogus"},
        {{"--script", "steps.json"}, "--headless"},
        {{"--autoplay", "3"}, "--headless"},
        {{"--headless", "--script", "steps.json", "--autoplay", "3"}, "together"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(app::ParseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.named), std::string::npos) << c.args[0] << ": " << error;
    }
    // The edges themselves are fine.
    std::string error;
    const auto edges = app::ParseOptions({"--headless", "--frame-ms", "0.1", "--seconds", "0", "--size",
                                          "8192x64", "--seed", "18446744073709551615", "--scene", "1"},
                                         error);
    ASSERT_TRUE(edges) << error;
    EXPECT_EQ(edges->width, 8192);
    EXPECT_EQ(*edges->seed, 18446744073709551615ull);
}

// A frame far wider than an image may be is painted within the image, not past it.
TEST(CommandLine, TheWidestFrameRunsAndArtIsPaintedWithinItsImage) {
    const auto img = app::art::PaintBackground(20000, 64, 0.5f);
    ASSERT_TRUE(img);
    EXPECT_LE(img->width(), 16384);
    TempDir dir;
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path;
    o.seed = 1;
    o.scene = 1;
    o.width = app::kMaxSide;
    o.height = app::kMinSide;
    app::App game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    game.automation().StepFrames(3);
    EXPECT_EQ(game.engine().activeScene().name, "Game");
}

TEST(CommandLine, HelpOnStandardOutputDescribesEveryOptionSceneAndStepAsTheReadmeDoes) {
    const Outcome help = Game("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_TRUE(help.err.empty()) << help.err;
    ASSERT_EQ(help.out.rfind("usage:", 0), 0u) << help.out;
    for (const app::SceneEntry& s : app::SceneList())
        EXPECT_NE(help.out.find("  " + std::to_string(s.buildIndex) + " " + s.name), std::string::npos)
            << s.name;
    const std::string readme = Slurp(std::filesystem::path(BP_SOURCE_DIR) / "README.md");
    for (const app::ScriptStep& s : app::ScriptSteps()) {
        EXPECT_NE(help.out.find("{\"" + s.name + "\""), std::string::npos) << s.name;
        EXPECT_NE(readme.find("{\"" + s.name + "\""), std::string::npos)
            << s.name << " is missing from the README";
    }
    // The README's option list names exactly the options --help describes.
    const auto optionsAt = readme.find("Options: ");
    ASSERT_NE(optionsAt, std::string::npos);
    const std::string list = readme.substr(optionsAt, readme.find("\n\n", optionsAt) - optionsAt);
    const std::string helpOptions = help.out.substr(0, help.out.find("\nScenes"));
    std::set<std::string> described = OptionNames(helpOptions), listed = OptionNames(list);
    EXPECT_EQ(listed, described);
}

TEST(CommandLine, FailuresExitNonZeroWithAMessage) {
    TempDir dir;
    const std::string data = " --data-dir " + (dir.path / "data").string();
    const Outcome noScene = Game("--headless --scene 9" + data);
    EXPECT_EQ(noScene.code, 2);
    EXPECT_NE(noScene.err.find("scene"), std::string::npos) << noScene.err;

    const Outcome noDump = Game("--headless --seed 1 --seconds 0.1 --dump " +
                                (dir.path / "no" / "such" / "dir.json").string() + data);
    EXPECT_EQ(noDump.code, 1);
    EXPECT_NE(noDump.err.find("dump"), std::string::npos) << noDump.err;

    const Outcome done =
        Game("--headless --seed 1 --seconds 0.1 --dump " + (dir.path / "state.json").string() + data);
    EXPECT_EQ(done.code, 0) << done.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path / "state.json"));
}

// Without a display SDL would open an invisible stand-in window and the game would run unseen.
TEST(CommandLine, AWindowWithoutADisplaySaysSoAndStops) {
    TempDir dir;
    const Outcome r = Game("--seconds 2 --data-dir " + dir.path.string(),
                           "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path / "save.db")) << "the game ran anyway";
}

TEST(CommandLine, LogLinesGoToTheLogFileInsteadOfStandardError) {
    TempDir dir;
    const Outcome r = Game("--headless --scene 1 --seconds 0.2 --log " + (dir.path / "play.log").string() +
                           " --data-dir " + dir.path.string());
    EXPECT_EQ(r.code, 0);
    const std::string log = Slurp(dir.path / "play.log");
    EXPECT_NE(log.find("replay with --seed"), std::string::npos) << log;
    EXPECT_EQ(r.err.find("replay with --seed"), std::string::npos) << r.err;
    EXPECT_EQ(Game("--headless --log " + (dir.path / "no" / "dir" / "x.log").string()).code, 1);
}

}  // namespace

namespace {

// Runs `script` in the plain edition's game scene on the store in `dir` and returns the dump.
engine::Json RunGameScript(const TempDir& dir, const std::string& script) {
    std::ofstream(dir.path / "host.json") << R"({"data": {"kIsRedVersion": false}})";
    std::ofstream(dir.path / "script.json") << script;
    const auto dump = dir.path / "dump.json";
    std::filesystem::remove(dump);
    const Outcome r = Game("--headless --seed 5 --scene 1 --data-dir " + (dir.path / "data").string() +
                           " --host " + (dir.path / "host.json").string() + " --script " +
                           (dir.path / "script.json").string() + " --dump " + dump.string());
    EXPECT_EQ(r.code, 0) << script << "\n" << r.err;
    return engine::ParseJson(Slurp(dump)).value_or(engine::Json::object());
}

// A script is written against the scene it starts in: its first step already finds that scene's board,
// tray and buttons, and a script that quits at once still reports the scene.
TEST(CommandLine, AScriptsFirstStepActsOnTheStartedScene) {
    TempDir dir;
    // A new player: the lesson's first move is slot 0 to square 27.
    const engine::Json placed = RunGameScript(dir, R"([{"drag": {"slot": 0, "to": 27}}])");
    ASSERT_TRUE(placed["tray"].is_array());
    for (const engine::Json& piece : placed["tray"])
        EXPECT_NE(piece["slot"], 0) << "the first piece was not placed";
    EXPECT_EQ(RunGameScript(dir, R"([{"quit": true}])")["scene"], "Game");
}

// Going to the background is reported once however often the step repeats, and a resume without a pause
// is nothing; the quit reports the leaving once more.
TEST(CommandLine, RepeatedPauseAndResumeStepsChangeNothing) {
    TempDir dir;
    const engine::Json dump = RunGameScript(
        dir, R"([{"resume": true}, {"pause": true}, {"pause": true}, {"resume": true}, {"resume": true}])");
    int leavings = 0;
    for (const auto& text : dump["analytics"])
        leavings += text.get<std::string>().find("app_end") != std::string::npos;
    EXPECT_EQ(leavings, 2);
}

}  // namespace
