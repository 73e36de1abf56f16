#pragma once
#include <string_view>

#include "engine/core/Event.h"
#include "engine/json/Json.h"

namespace Quillnet {

// Raises `event` with the reply's member `key` when it is there with the right kind of value (object or
// array); a member of another kind is logged and raises nothing.
void RaiseWithObject(const engine::Json& reply, std::string_view key,
                     const engine::Event<const engine::Json&>& event, std::string_view response);
void RaiseWithArray(const engine::Json& reply, std::string_view key,
                    const engine::Event<const engine::Json&>& event, std::string_view response);

}  // namespace Quillnet
