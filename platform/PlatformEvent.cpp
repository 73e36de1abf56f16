/*
 * Defines the static events and registers, during static initialisation, a callback that empties
 * them on an engine reset, so that subscribers of one run are not called in the next.
 */
#include "platform/PlatformEvent.h"

#include "engine/core/StaticReset.h"

namespace Game {

engine::Event<LoginType, const std::string&> PlatformEvent::loginEvent;
engine::Event<> PlatformEvent::updateDataEvent;
engine::Event<> PlatformEvent::lunchFromGC;
engine::Event<float> PlatformEvent::withdrawSuccessEvent;
engine::Event<const std::string&> PlatformEvent::billingSuccessEvent;
engine::Event<const std::string&> PlatformEvent::billingFailEvent;

namespace {
// The comma expression registers the callback and then yields true for the constant. A new event
// needs its own Clear line here.
const bool kRegistered = (engine::OnEngineReset([] {
                              PlatformEvent::loginEvent.Clear();
                              PlatformEvent::updateDataEvent.Clear();
                              PlatformEvent::lunchFromGC.Clear();
                              PlatformEvent::withdrawSuccessEvent.Clear();
                              PlatformEvent::billingSuccessEvent.Clear();
                              PlatformEvent::billingFailEvent.Clear();
                          }),
                          true);
}  // namespace

}  // namespace Game
