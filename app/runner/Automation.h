#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/json/Json.h"

namespace app {

// Drives a headless run: steps frames and runs script steps. The steps themselves are added by the app
// (app/steps/).
class Automation {
  public:
    // Returns an error text, or nullopt when the step succeeded.
    using StepHandler = std::function<std::optional<std::string>(const engine::Json& value, Automation& run)>;

    Automation(engine::Engine& engine, float frameSeconds);

    void AddStep(const std::string& key, StepHandler handler);
    // Runs a JSON array of one-member objects in order; an error names the failing step.
    std::optional<std::string> RunScript(const engine::Json& script);
    std::optional<std::string> RunStep(const engine::Json& step);

    void StepFrames(int frames);
    // Steps until the first scene is loaded and its objects have started, so that a script's first
    // step finds the board, tray and buttons of the scene it was started in.
    void SettleFirstScene();
    void StepSeconds(double seconds);
    bool quit() const { return engine_.quitRequested(); }
    engine::Engine& engine() { return engine_; }
    float frameSeconds() const { return frameSeconds_; }
    int64_t framesRun() const { return framesRun_; }
    // The whole step object being run (for steps with several members).
    const engine::Json& currentStep() const { return current_ ? *current_ : empty_; }

  private:
    engine::Engine& engine_;
    float frameSeconds_;
    int64_t framesRun_ = 0;
    std::map<std::string, StepHandler> steps_;
    const engine::Json* current_ = nullptr;
    engine::Json empty_ = engine::Json::object();
};

}  // namespace app
