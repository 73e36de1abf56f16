/*
 * Passes each report text unchanged as the only argument of a static host call; a host exception
 * ends as a log line, unseen by the caller.
 */
#include "platform/HostTrackHelper.h"

#include "platform/AndroidHelper.h"

namespace TarnFramework {

void TrackHelper::Track(const std::string& s) {
    Game::AndroidHelper::CallLogged(AndroidClass(), "track", {s});
}
void TrackHelper::UserSet(const std::string& s) {
    Game::AndroidHelper::CallLogged(AndroidClass(), "userSet", {s});
}
void TrackHelper::UserAdd(const std::string& s) {
    Game::AndroidHelper::CallLogged(AndroidClass(), "userAdd", {s});
}

}  // namespace TarnFramework
