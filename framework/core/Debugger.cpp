/*
 * Sends messages to the engine log if a process-wide predicate allows it, asking the predicate
 * again for each message.
 */
#include "framework/core/Debugger.h"

#include "engine/core/Log.h"

namespace TarnFramework {
namespace {
// A function-local static is built on first use, so the switch can be reached during static
// initialisation too.
std::function<bool()>& Switch() {
    static std::function<bool()> s;
    return s;
}
}  // namespace

void Debugger::SetDebugSwitch(std::function<bool()> isDebug) {
    Switch() = std::move(isDebug);
}

bool Debugger::IsDebug() {
    return !Switch() || Switch()();
}

void Debugger::Log(std::string_view message) {
    if (IsDebug()) engine::LogLine(message);
}

void Debugger::Log(std::string_view message, const engine::Object*) {
    Log(message);
}

}  // namespace TarnFramework
