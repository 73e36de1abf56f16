#include <algorithm>
#include <charconv>

#include "app/steps/ScriptStep.h"
#include "engine/scene/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace app {
namespace {

struct Target {
    std::string name;
    int ordinal = 1;  // the K of "NAME#K", counting from 1
};

// "NAME" or "NAME#K"; nullopt for a K that is not a whole number from 1.
std::optional<Target> ParseTarget(const std::string& text) {
    const auto hash = text.rfind('#');
    if (hash == std::string::npos) return Target{text};
    Target t{text.substr(0, hash)};
    const char* begin = text.data() + hash + 1;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(begin, end, t.ordinal);
    if (ec != std::errc() || p != end || begin == end || t.ordinal < 1 || t.name.empty()) return std::nullopt;
    return t;
}

// The active UI objects of that name with their screen centres, in display order: top to bottom, then left
// to right (so rows of a list count as the player sees them, however they were recycled).
std::vector<engine::Vec2> CentresOf(engine::Engine& e, const std::string& name) {
    std::vector<engine::Vec2> centres;
    for (engine::RectTransform* rt : e.FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject()->name() == name)
            if (auto c = engine::FindUiObjectScreenCenter(rt->gameObject())) centres.push_back(*c);
    std::stable_sort(centres.begin(), centres.end(), [](engine::Vec2 a, engine::Vec2 b) {
        return a.y != b.y ? a.y > b.y : a.x < b.x;  // screen y runs up
    });
    return centres;
}

}  // namespace

ScriptStep TapStep() {
    return {"tap", R"({"tap": "OBJECT_NAME"} or {"tap": "OBJECT_NAME#K"})",
            "press the first (or the K-th, counting from 1, top to bottom and left to right) active UI "
            "object of that name through the real input path",
            [](const engine::Json& v, Automation& run) -> std::optional<std::string> {
                if (!v.is_string()) return "tap needs the name of a UI object";
                const auto target = ParseTarget(v.get<std::string>());
                if (!target) return "tap needs \"NAME\" or \"NAME#K\" with K a whole number from 1";
                const auto centres = CentresOf(run.engine(), target->name);
                if (centres.size() < static_cast<std::size_t>(target->ordinal))
                    return "there are " + std::to_string(centres.size()) + " active UI objects named \"" +
                           target->name + "\", not " + std::to_string(target->ordinal);
                const engine::Vec2 at = centres[static_cast<std::size_t>(target->ordinal - 1)];
                run.engine().input().QueuePointer(engine::Input::PointerPhase::Down, at);
                run.StepFrames(1);
                run.engine().input().QueuePointer(engine::Input::PointerPhase::Up, at);
                run.StepFrames(1);
                return std::nullopt;
            }};
}

}  // namespace app
