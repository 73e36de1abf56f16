#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Command line of the game executable.
struct Options {
    bool help = false;  // --help: print Usage() and stop
    bool headless = false;
    std::filesystem::path dataDir;
    std::filesystem::path settingsDir;
    std::filesystem::path hostFile;
    bool noHost = false;  // run as the desktop editor does: no host layer
    std::optional<uint64_t> seed;
    float frameMs = 1000.0f / 60.0f;
    std::optional<std::string> deviceTime;  // ISO-8601 device-local clock at start
    std::optional<int> scene;
    std::filesystem::path script;
    std::filesystem::path dump;
    std::filesystem::path screenshot;
    std::optional<int> autoplay;
    std::optional<float> seconds;  // run this long when there is no script
    int width = 450, height = 800;
    std::filesystem::path logFile;  // log lines go here instead of standard error
};

// Limits of the numbers on the command line.
constexpr double kMinFrameMs = 0.1, kMaxFrameMs = 1000.0;
constexpr double kMaxSeconds = 86400.0 * 30;
constexpr int kMinSide = 64, kMaxSide = 8192;
constexpr int kMaxAutoplayGames = 1000000;

// Parses argv; on a bad command line returns nullopt and sets `error` to a message naming the option.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The --help text: every option, the scenes and the script steps.
std::string Usage();
std::filesystem::path DefaultDataDir();

}  // namespace app
