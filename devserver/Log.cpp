/*
 * Writes log lines to standard error, building each one before a shared mutex guards its write and
 * flush.
 */
#include "devserver/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace devserver {

void Log(std::string_view line) {
    static std::mutex mutex;
    std::string text(line);
    text += '\n';
    std::lock_guard lock(mutex);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace devserver
