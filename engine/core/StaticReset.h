#pragma once
#include <functional>

namespace engine {

// Process-wide state (singleton slots, static events) registers a reset here so that each new Engine
// starts from a clean slate, as a fresh process would. Used by tests that run many engines in one process.
void OnEngineReset(std::function<void()> reset);
void RunEngineResets();

}  // namespace engine
