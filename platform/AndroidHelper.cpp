/*
 * Makes static calls to the host's Java classes through the current engine's host. CallLogged goes
 * through CallAndroidStatic, which asks IsAndroid first, so callers need no platform check of
 * their own.
 */
#include "platform/AndroidHelper.h"

#include "engine/Engine.h"
#include "engine/host/HostBridge.h"
#include "framework/core/Debugger.h"

namespace Game {

bool AndroidHelper::IsAndroid() {
    // The test for a current engine must come first: && then keeps Current() from being reached
    // without one.
    return engine::Engine::HasCurrent() &&
           engine::Engine::Current().host().platform() == engine::HostPlatform::Android;
}

engine::HostResult AndroidHelper::CallAndroidStatic(std::string_view className, std::string_view method,
                                                    std::initializer_list<engine::HostArg> args,
                                                    engine::HostReturn returns) {
    if (!IsAndroid()) return {};
    return engine::Engine::Current().host().CallStatic(className, method, args, returns);
}

engine::HostResult AndroidHelper::CallLogged(std::string_view className, std::string_view method,
                                             std::initializer_list<engine::HostArg> args,
                                             engine::HostReturn returns) {
    engine::HostResult r = CallAndroidStatic(className, method, args, returns);
    // The log line is an extra only; the result, exception included, still goes back to the
    // caller.
    if (r.threw())
        TarnFramework::Debugger::Log("host call " + std::string(className) + "." + std::string(method) +
                                     " failed: " + *r.exception);
    return r;
}

}  // namespace Game
