#include "platform/TrackManager.h"

#include "engine/core/StaticReset.h"
#include "framework/core/Debugger.h"

namespace Game {

std::vector<TrackManager::Report>& TrackManager::events() {
    static std::vector<Report> list;
    static const bool registered = (engine::OnEngineReset([] { list.clear(); }), true);
    (void)registered;
    return list;
}

void TrackManager::Init() {
    initialised_ = true;
}

void TrackManager::Track(const std::string& eventName, const engine::Json& properties) {
    Send({Kind::Track, eventName, properties});
}

void TrackManager::UserSet(const engine::Json& properties) {
    Send({Kind::UserSet, {}, properties});
}

void TrackManager::UserAdd(const engine::Json& properties) {
    Send({Kind::UserAdd, {}, properties});
}

void TrackManager::TrackCashWithdraw(int id, const std::string& kind) {
    engine::Json properties = engine::Json::object();
    properties["cash_situation"] = kind;
    properties["cash_lv"] = id;
    Track("getCash", properties);
}

std::string TrackManager::HostText(const Report& report) {
    if (report.kind != Kind::Track) return engine::DumpJson(report.json);
    engine::Json array = engine::Json::array({report.name});
    if (!report.json.is_null()) array.push_back(report.json);
    return engine::DumpJson(array);
}

void TrackManager::Send(Report report) {
    if (!initialised_) return;
    static constexpr const char* kPrefix[] = {"Track:", "UserSet:", "UserAdd:"};
    TarnFramework::Debugger::Log(kPrefix[static_cast<int>(report.kind)] + HostText(report));
    events().push_back(std::move(report));
}

}  // namespace Game
