#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace app {

// Sends the engine's log (and so every Debugger.Log line) to a file instead of standard error, for as long
// as it lives. Each line is flushed, so the file is complete even after a crash.
class LogFile {
  public:
    // Null with `error` set when the file cannot be written.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& file, std::string& error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

  private:
    LogFile() = default;
    std::ofstream out_;
    engine::LogSink previous_;
};

}  // namespace app
