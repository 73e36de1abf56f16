#pragma once
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace Game {

// The host's answers as static notifications.
class PlatformEvent {
  public:
    static inline engine::Event<> updateDataEvent;  // new platform data arrived

  private:
    static inline const bool resetRegistered_ =
        (engine::OnEngineReset([] { updateDataEvent.Clear(); }), true);
};

}  // namespace Game
