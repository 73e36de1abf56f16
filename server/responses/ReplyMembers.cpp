/*
 * Finds a member of a reply, checks its kind and raises an event with it; the two public functions
 * differ only in the kind they ask for. An absent member is passed over without a log line.
 */
#include "server/responses/ReplyMembers.h"

#include <string>

#include "framework/core/Debugger.h"

namespace Quillnet {
namespace {
void Raise(const engine::Json& reply, std::string_view key, const engine::Event<const engine::Json&>& event,
           std::string_view response, bool wantObject) {
    const engine::Json* member = engine::FindMember(reply, key);
    if (!member) return;
    if (wantObject ? !member->is_object() : !member->is_array()) {
        TarnFramework::Debugger::Log(std::string(response) + ": \"" + std::string(key) + "\" is not " +
                                     (wantObject ? "an object" : "an array") + "; ignored");
        return;
    }
    // Listeners receive a reference into the reply, so one that needs the value after the event
    // must copy it.
    event.Invoke(*member);
}
}  // namespace

void RaiseWithObject(const engine::Json& reply, std::string_view key,
                     const engine::Event<const engine::Json&>& event, std::string_view response) {
    Raise(reply, key, event, response, true);
}

void RaiseWithArray(const engine::Json& reply, std::string_view key,
                    const engine::Event<const engine::Json&>& event, std::string_view response) {
    Raise(reply, key, event, response, false);
}

}  // namespace Quillnet
