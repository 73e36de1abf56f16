/*
 * Applies a JSON object of changes to the simulated host's settings and turns video outcomes into
 * their text form. Apply works on a copy, member by member, and replaces the caller's settings
 * only after the last member passes, so a bad member late in the object also discards the good
 * ones before it. Success is nullopt; a failure is the text to show.
 */
#include "engine/host/SimulatedHostSettings.h"

#include <cmath>

namespace engine {
namespace {
// Apply's range message spells out 600 as text, so the two must change together.
constexpr float kLongestVideo = 600;
}

const char* SimulatedHostSettings::VideoName(Video v) {
    switch (v) {
        case Video::Watch:
            return "watch";
        case Video::Skip:
            return "skip";
        case Video::Fail:
            return "fail";
    }
    return "watch";
}

std::optional<std::string> SimulatedHostSettings::Apply(const Json& changes,
                                                        SimulatedHostSettings& settings) {
    if (!changes.is_object())
        return "the host set-up must be a JSON object like {\"data\": {...}, \"video\": \"watch\"}";
    SimulatedHostSettings next = settings;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        if (key == "data") {
            if (!v.is_object()) return "host \"data\" must be an object of platform data";
            // Replaces the whole object instead of merging: {"a":1} followed by {"b":2} leaves
            // only b.
            next.data = v;
        } else if (key == "video") {
            // Null stands for a value that is not a string, so wrong kinds and unknown words end
            // in the same error.
            const std::string* s = v.is_string() ? &v.get_ref<const std::string&>() : nullptr;
            if (s && *s == "watch")
                next.video = Video::Watch;
            else if (s && *s == "skip")
                next.video = Video::Skip;
            else if (s && *s == "fail")
                next.video = Video::Fail;
            else
                return "host \"video\" must be \"watch\", \"skip\" or \"fail\"";
        } else if (key == "login") {
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return "host \"login\" must be the openid text a login answers with";
            next.login = v.get<std::string>();
        } else if (key == "videoSeconds") {
            const auto s = AsFloat(v);
            // A non-number gives no float at all; 0 is refused, 600 accepted and 601 refused.
            if (!s || !std::isfinite(*s) || *s <= 0 || *s > kLongestVideo)
                return "host \"videoSeconds\" must be a number of seconds above 0 and at most 600";
            next.videoSeconds = *s;
        } else {
            return "unknown host member \"" + key + "\" (known: data, video, login, videoSeconds)";
        }
    }
    settings = std::move(next);
    return std::nullopt;
}

}  // namespace engine
