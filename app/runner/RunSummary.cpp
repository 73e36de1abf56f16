/*
 * Formats the closing line of a run from the engine's clock, scene and save store; without a store
 * the record count is 0, and text beyond 255 characters is cut.
 */
#include "app/runner/RunSummary.h"

#include <cstdio>

#include "app/runner/App.h"

namespace app {

std::string RunSummary(App& app) {
    auto& e = app.engine();
    char line[256];
    std::snprintf(
        line, sizeof line, "ran %lld frames (%.2f s game time), scene %s, %zu objects, %zu records stored",
        static_cast<long long>(e.time().frameCount), e.time().time, e.activeScene().name.c_str(),
        e.objectCount(), e.saveStore() ? e.saveStore()->AllRecords().size() : 0u);
    return line;
}

}  // namespace app
