/*
 * Holds the frame rate and keep-awake requests in one static that goes back to its defaults on an
 * engine reset.
 */
#include "engine/core/AppSettings.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
struct Values {
    int fps = 0;
    bool neverSleep = false;
};
Values& Current() {
    static Values v;
    // A static initialiser runs once, so the reset hook is registered on first access only.
    static const bool registered = (OnEngineReset([] { v = Values{}; }), true);
    (void)registered;
    return v;
}
}  // namespace

int AppSettings::targetFrameRate() {
    return Current().fps;
}
void AppSettings::SetTargetFrameRate(int fps) {
    Current().fps = fps < 0 ? 0 : fps;
}
bool AppSettings::screenNeverSleeps() {
    return Current().neverSleep;
}
void AppSettings::SetScreenNeverSleeps(bool on) {
    Current().neverSleep = on;
}

}  // namespace engine
