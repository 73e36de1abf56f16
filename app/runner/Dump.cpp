/*
 * Builds the report as one JSON object and writes it to a file. The scene comes first, then what
 * the contributors add in the order they were registered, then the saved records.
 */
#include "app/runner/Dump.h"

#include <fstream>

#include "engine/store/SaveStore.h"

namespace app {

engine::Json Dump::Build(engine::Engine& engine) const {
    engine::Json out = engine::Json::object();
    out["scene"] = engine.activeScene().name;
    for (auto& c : contributors_) c(out);
    engine::Json records = engine::Json::object();
    if (engine::SaveStore* store = engine.saveStore())
        for (auto& [key, value] : store->AllRecords()) {
            // As stored: parsed when it is JSON, the raw text otherwise.
            auto parsed = engine::ParseJson(value);
            records[key] = parsed ? *parsed : engine::Json(value);
        }
    // Set after the contributors ran, so a "records" member of theirs is replaced.
    out["records"] = std::move(records);
    return out;
}

bool Dump::Write(engine::Engine& engine, const std::filesystem::path& file) const {
    std::ofstream outFile(file, std::ios::binary | std::ios::trunc);
    if (!outFile) return false;
    outFile << engine::DumpJson(Build(engine), 2) << "\n";
    // Closing flushes the buffer, so a late write error still shows in fail().
    outFile.close();
    return !outFile.fail();
}

}  // namespace app
