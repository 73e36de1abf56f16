/*
 * Diverts the engine's log into a list of lines and puts the earlier sink back at the end.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

// Collects log lines for the lifetime of the object.
class LogCapture {
  public:
    LogCapture() {
        // The sink captures `this`, so the object must stay where it was built.
        previous_ = engine::SetLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { engine::SetLogSink(std::move(previous_)); }
    bool Contains(const std::string& part) const {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

  private:
    engine::LogSink previous_;
};
