#pragma once
#include <functional>
#include <string_view>

namespace engine {

// The engine's log. Lines go to stderr unless a sink is installed (tests and the headless runner capture
// them).
void LogLine(std::string_view line);
using LogSink = std::function<void(std::string_view)>;
// Returns the previous sink; an empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

}  // namespace engine
