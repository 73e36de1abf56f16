/*
 * Redirects the engine's log sink to a file and puts the earlier sink back on destruction, so
 * overlapping logs must end in reverse order.
 */
#include "app/runner/LogFile.h"

namespace app {

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& file, std::string& error) {
    std::unique_ptr<LogFile> log(new LogFile());
    log->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!log->out_) {
        error = "cannot write the log file " + file.string();
        return nullptr;
    }
    // The sink keeps this bare pointer, which stays valid when the unique_ptr moves.
    LogFile* self = log.get();
    log->previous_ = engine::SetLogSink([self](std::string_view line) {
        self->out_.write(line.data(), static_cast<std::streamsize>(line.size()));
        self->out_.put('\n');
        self->out_.flush();
    });
    return log;
}

LogFile::~LogFile() {
    engine::SetLogSink(std::move(previous_));
}

}  // namespace app
