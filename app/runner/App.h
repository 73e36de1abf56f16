#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/runner/Automation.h"
#include "app/runner/Dump.h"
#include "app/runner/Options.h"
#include "engine/Engine.h"
#include "engine/store/SaveStore.h"

namespace app {

// One run of the game: the engine, the save store, the registered content and scenes, and the automation
// interface. main() makes one; end-to-end tests make many.
class App {
public:
    explicit App(Options options);
    ~App();

    // Start-up hooks, then the first scene. False when the save store cannot be opened.
    bool Start(std::string& error);
    // Runs the script (or the fixed number of seconds), then quits; returns the process exit code.
    int RunHeadless();
    // Ends the run: quit notifications (which save the records), then the dump.
    void Finish();

    engine::Engine& engine() { return *engine_; }
    Automation& automation() { return *automation_; }
    Dump& dump() { return dump_; }
    const Options& options() const { return options_; }

private:
    Options options_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Automation> automation_;
    Dump dump_;
    bool finished_ = false;
};

}  // namespace app
