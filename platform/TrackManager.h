#pragma once
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/core/Singleton.h"

namespace Game {

// Analytics reports. The host's analytics is not wired in yet: reports are noted, in order, for tests and
// the automation report.
class TrackManager : public TarnFramework::Singleton<TrackManager> {
  public:
    enum class Kind { Track, UserSet, UserAdd };
    struct Report {
        Kind kind = Kind::Track;
        std::string name;   // the event id; empty for player properties
        engine::Json json;  // the event's properties (null when none) or the property object
    };

    // Reports made before Init are dropped, as they are without a host helper.
    void Init();
    void Track(const std::string& eventName, const engine::Json& properties = {});
    // Overwrites player properties.
    void UserSet(const engine::Json& properties);
    // Adds the given numbers to player properties.
    void UserAdd(const engine::Json& properties);

    // "getCash" for a successful withdrawal: `kind` is "normal" or "rank", `id` the option id or prize
    // degree.
    void TrackCashWithdraw(int id, const std::string& kind);

    // The text the host would receive for a report.
    static std::string HostText(const Report& report);
    static std::vector<Report>& events();

  private:
    void Send(Report report);
    bool initialised_ = false;
};

}  // namespace Game
