#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/core/Singleton.h"
#include "platform/TrackHelperBase.h"

namespace Game {

// Analytics: each report becomes compact JSON text for the host's analytics (in the editor, a debug line
// instead). Nothing is queued or retried. The reports sent are noted, in order, for tests and the
// automation report.
class TrackManager : public TarnFramework::Singleton<TrackManager> {
  public:
    enum class Kind { Track, UserSet, UserAdd };
    struct Report {
        Kind kind = Kind::Track;
        std::string name;   // the event id; empty for player properties
        engine::Json json;  // the event's properties (null when none) or the property object
    };
    // The notes keep the newest reports only, so a long run does not grow them without end.
    static constexpr std::size_t kHistory = 4096;

    // The host layer's helper. Before Init reports are dropped.
    void Init();
    void Init(std::unique_ptr<TrackHelperBase> trackHelper);
    // `eventObj` is a JSON object, or null for an event without properties.
    void Track(const std::string& eid, const engine::Json& eventObj = {});
    // Overwrites player properties.
    void UserSet(const engine::Json& json);
    // Adds the given numbers to player properties.
    void UserAdd(const engine::Json& json);

    // The text the host receives for a report.
    static std::string HostText(const Report& report);
    static std::vector<Report>& events();

  private:
    void Send(Report report);
    std::unique_ptr<TrackHelperBase> _trackHelper;
};

}  // namespace Game
