/*
 * Picks the host layer for a run. Unless the host is switched off, the settings are read, a
 * simulated host becomes the engine's backend and the overlay that draws it is made; the host's
 * automation is added either way. The engine must exist before SetUpHost is called.
 */
#include "app/host/HostSetup.h"

#include <fstream>
#include <sstream>

#include "app/host/HostScreenView.h"
#include "app/runner/App.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedHost.h"

namespace app {

void AddHostAutomation(App& app);

namespace {
std::optional<engine::SimulatedHostSettings> ReadSettings(const std::filesystem::path& file,
                                                          std::string& error) {
    engine::SimulatedHostSettings settings;
    // No file given means default settings, not an error.
    if (file.empty()) return settings;
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string parseError;
    // Copying through rdbuf leaves the state of `in` as the open left it, so an empty file still
    // reaches the parser and gets its error text.
    auto json = in ? engine::ParseJson(text.str(), &parseError) : std::nullopt;
    if (!json) {
        error = "--host " + file.string() + ": " + (in ? parseError : "cannot read the file");
        return std::nullopt;
    }
    if (auto bad = engine::SimulatedHostSettings::Apply(*json, settings)) {
        error = "--host " + file.string() + ": " + *bad;
        return std::nullopt;
    }
    return settings;
}
}  // namespace

bool SetUpHost(App& app, std::string& error) {
    if (!app.options().noHost) {
        auto settings = ReadSettings(app.options().hostFile, error);
        if (!settings) return false;
        app.engine().host().SetBackend(std::make_unique<engine::SimulatedHost>(std::move(*settings)));
        HostScreenView::Create();
    } else if (!app.options().hostFile.empty()) {
        error = "--host and --no-host exclude each other";
        return false;
    }
    AddHostAutomation(app);
    return true;
}

bool HostBlocksInput() {
    const engine::SimulatedHost* host = CurrentSimulatedHost();
    return host && host->BlocksInput();
}

}  // namespace app
