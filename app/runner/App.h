#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/runner/Automation.h"
#include "app/runner/Dump.h"
#include "app/runner/LogFile.h"
#include "app/runner/Options.h"
#include "engine/Engine.h"
#include "engine/render/Display.h"
#include "engine/render/DrawList.h"
#include "engine/scene/FrameCompositor.h"
#include "engine/store/SaveStore.h"

namespace app {

// One run of the game: the engine, the save store, the registered content and scenes, and the automation
// interface. main() makes one; end-to-end tests make many.
class App {
  public:
    explicit App(Options options);
    ~App();

    // Start-up hooks, then the first scene. False with a message when the log file or the save store cannot
    // be opened or the first scene does not exist.
    bool Start(std::string& error);
    // Runs the script (or the fixed number of seconds), then quits; returns the process exit code.
    int RunHeadless();
    // Ends the run: the screenshot, quit notifications (which save the records), then the dump. False (with
    // a message on standard error) when the screenshot or the dump asked for could not be written.
    bool Finish();

    // Opens the game window, before Start; false with a message when no display is available (an invisible
    // fallback window counts as none). Without a window, Start gives the run a headless display.
    bool OpenWindow(std::string& error);
    engine::Display* display() { return display_.get(); }
    // Runs after every frame: composes the world and presents it, unless the display only wants frames on
    // request (headless), when ComposeFrame does it once asked.
    void PresentFrame();
    void ComposeFrame();
    // Writes the last presented frame (composing one if none was) as a PNG.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The last composed frame.
    const engine::DrawList& frame() const { return frame_; }
    engine::FrameCompositor& compositor() { return compositor_; }

    engine::Engine& engine() { return *engine_; }
    Automation& automation() { return *automation_; }
    Dump& dump() { return dump_; }
    const Options& options() const { return options_; }
    // The seed of this run's game: --seed, or the one drawn from the device at start.
    uint64_t seed() const { return seed_; }

  private:
    void UseDisplay(std::unique_ptr<engine::Display> display);
    bool OpenLog(std::string& error);

    Options options_;
    std::unique_ptr<LogFile> log_;              // outlives everything that logs
    std::unique_ptr<engine::Display> display_;  // outlives the engine
    engine::FrameCompositor compositor_;
    engine::DrawList frame_;
    std::unique_ptr<engine::SaveStore> store_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<Automation> automation_;
    Dump dump_;
    uint64_t seed_ = 0;
    bool finished_ = false;
};

}  // namespace app
