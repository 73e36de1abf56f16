#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Command line of the game executable.
struct Options {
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
};

// Parses argv; on error returns nullopt and sets `error`. `--help` sets `error` to the usage text.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();
std::filesystem::path DefaultDataDir();

}  // namespace app
