#include "engine/core/Log.h"

#include <cstdio>
#include <string>

#include "engine/core/Utf8.h"

namespace engine {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void LogLine(std::string_view text) {
    // Lines quote outside text (stored records, replies, host messages): whatever reads the log gets valid
    // UTF-8 even when that text was cut inside a character.
    std::string repaired;
    const std::string_view line = IsValidUtf8(text) ? text : (repaired = ValidUtf8(text));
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
