/*
 * Keeps reset callbacks in a list built on first use and runs them in registration order, leaving
 * them registered for later runs.
 */
#include "engine/core/StaticReset.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void OnEngineReset(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void RunEngineResets() {
    for (auto& r : Resets()) r();
}

}  // namespace engine
