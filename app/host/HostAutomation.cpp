/*
 * Lets a script steer the host side of a run and adds the host's state to the dump. Each step
 * factory pairs a JSON form with a handler that returns an error text, or nullopt once it has
 * acted and run one frame. The host step needs the simulated host, while messages go through the
 * engine's host bridge whatever the backend is.
 */
#include "app/host/HostScreenView.h"
#include "app/runner/App.h"
#include "app/steps/ScriptStep.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedHost.h"

namespace app {
namespace {

// A rejected change returns before the frame is run, so a failed step does not advance the game.
std::optional<std::string> RunHostStep(const engine::Json& v, Automation& run) {
    engine::SimulatedHost* host = CurrentSimulatedHost();
    if (!host) return "this run has no simulated host (--no-host)";
    if (auto error = host->Change(v)) return error;
    run.StepFrames(1);
    return std::nullopt;
}

// Posts a message as the host would send it; it arrives at the start of the next frame, which is run.
std::optional<std::string> RunHostMessageStep(const engine::Json& v, Automation& run) {
    constexpr const char* kForm = R"(hostMessage needs {"object": NAME, "method": NAME, "arg": TEXT})";
    if (!v.is_object()) return kForm;
    std::string object, method;
    if (!engine::ReadString(v, "object", object) || !engine::ReadString(v, "method", method) ||
        object.empty() || method.empty())
        return kForm;
    std::string arg;
    // Without "arg" the message carries an empty text. A text goes as it is, an object such as
    // {"code": 1} goes as its JSON text, and a bare number is refused.
    if (const engine::Json* a = engine::FindMember(v, "arg")) {
        if (a->is_string())
            arg = a->get<std::string>();
        else if (a->is_object() || a->is_array())
            arg = engine::DumpJson(*a);  // a JSON answer such as OnLogin's, written inline
        else
            return "hostMessage \"arg\" must be a text (or a JSON object sent as its text)";
    }
    run.engine().host().Post({object, method, arg});
    run.StepFrames(1);
    return std::nullopt;
}

engine::Json Texts(const std::deque<std::string>& list) {
    engine::Json out = engine::Json::array();
    for (auto& s : list) out.push_back(s);
    return out;
}

// The backend's name is given for every host; the other members are there only with the simulated
// one.
void Report(engine::Json& out) {
    engine::Json host = engine::Json::object();
    host["backend"] = std::string(engine::Engine::Current().host().backend().Name());
    if (const engine::SimulatedHost* sim = CurrentSimulatedHost()) {
        host["calls"] = Texts(sim->calls());
        host["toasts"] = Texts(sim->toastsShown());
        host["analytics"] = Texts(sim->analytics());
        host["banner"] = sim->bannerVisible();
        // Several entries can stand side by side, in this fixed order. A video is listed as soon
        // as the host holds one, so also while it loads and HostScreenView still hides it.
        engine::Json screen = engine::Json::array();
        if (sim->video()) screen.push_back("video");
        if (sim->advert()) screen.push_back(sim->advert()->type);
        if (sim->dialog()) screen.push_back("dialog");
        if (sim->toast()) screen.push_back("toast");
        host["screen"] = screen;
    }
    out["host"] = host;
}

}  // namespace

ScriptStep HostStep() {
    return {"host", R"({"host": {...}})",
            "change what the simulated host does (the members of --host: \"data\", \"video\", \"login\")",
            RunHostStep};
}

ScriptStep HostMessageStep() {
    return {"hostMessage", R"({"hostMessage": {"object": NAME, "method": NAME, "arg": TEXT}})",
            "send a message as the host would, to the scene object NAME (e.g. \"AdManager\")",
            RunHostMessageStep};
}

void AddHostAutomation(App& app) {
    app.dump().Add(Report);
}

}  // namespace app
