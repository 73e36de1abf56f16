#pragma once
#include <string>

#include "engine/core/Event.h"
#include "platform/LoginType.h"

namespace Game {

// The host's platform answers, as events; subscribers add themselves while active.
struct PlatformEvent {
    static engine::Event<LoginType, const std::string&> loginEvent;
    static engine::Event<> updateDataEvent;
    static engine::Event<> lunchFromGC;
    static engine::Event<float> withdrawSuccessEvent;
    static engine::Event<const std::string&> billingSuccessEvent;
    static engine::Event<const std::string&> billingFailEvent;
};

}  // namespace Game
