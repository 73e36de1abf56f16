/*
 * Turns each report into compact JSON text and gives it to the helper method for its kind, or to
 * the log in the editor. Sent reports are also noted in a bounded list shared through events().
 */
#include "platform/TrackManager.h"

#include "engine/core/StaticReset.h"
#include "framework/core/Debugger.h"
#include "platform/HostTrackHelper.h"
#include "platform/PlatformManager.h"

namespace Game {

// The list is created on first use, and the reset callback is registered then, once.
std::vector<TrackManager::Report>& TrackManager::events() {
    static std::vector<Report> list;
    static const bool registered = (engine::OnEngineReset([] { list.clear(); }), true);
    (void)registered;
    return list;
}

void TrackManager::Init() {
    Init(std::make_unique<TarnFramework::TrackHelper>());
}

void TrackManager::Init(std::unique_ptr<TrackHelperBase> trackHelper) {
    _trackHelper = std::move(trackHelper);
}

void TrackManager::Track(const std::string& eid, const engine::Json& eventObj) {
    Send({Kind::Track, eid, eventObj});
}

void TrackManager::UserSet(const engine::Json& json) {
    Send({Kind::UserSet, {}, json});
}

void TrackManager::UserAdd(const engine::Json& json) {
    Send({Kind::UserAdd, {}, json});
}

// A Track report becomes an array of name and properties, such as ["guide",{"guide_step":3}], or
// the name alone when the properties are null. User reports are sent as the bare JSON.
std::string TrackManager::HostText(const Report& report) {
    if (report.kind != Kind::Track) return engine::DumpJson(report.json);
    engine::Json array = engine::Json::array({report.name});
    if (!report.json.is_null()) array.push_back(report.json);
    return engine::DumpJson(array);
}

void TrackManager::Send(Report report) {
    // Reports made before Init are dropped: neither sent later nor noted in the list.
    if (!_trackHelper) return;
    const std::string text = HostText(report);
    if (PlatformManager::IsEditor()) {
        // Indexed by the number of the kind, so the prefixes must stay in the order of Kind's
        // values.
        static constexpr const char* kPrefix[] = {"Track:", "UserSet:", "UserAdd:"};
        TarnFramework::Debugger::Log(kPrefix[static_cast<int>(report.kind)] + text);
    } else if (report.kind == Kind::Track) {
        _trackHelper->Track(text);
    } else if (report.kind == Kind::UserSet) {
        _trackHelper->UserSet(text);
    } else {
        _trackHelper->UserAdd(text);
    }
    auto& notes = events();
    // A full list loses its older half at once, so the costly shift is rare. With a limit of 200,
    // the 201st report removes 100 and leaves 101.
    if (notes.size() >= kHistory) notes.erase(notes.begin(), notes.begin() + kHistory / 2);
    notes.push_back(std::move(report));
}

}  // namespace Game
