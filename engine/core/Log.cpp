#include "engine/core/Log.h"

#include <cstdio>
#include <string>

namespace engine {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void LogLine(std::string_view line) {
    if (auto& sink = Sink()) {
        sink(line);
        return;
    }
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

}  // namespace engine
