#pragma once
#include <cstdint>
#include <tuple>

#include "engine/record/Record.h"
#include "framework/core/ScriptableSingleton.h"
#include "game/rewards/RedEnvelopeConfig.h"

namespace Game {

class RedEnvelopeConfigService : public TarnFramework::ScriptableSingleton<RedEnvelopeConfigService> {
  public:
    RedEnvelopeConfig config;

    // An amount in fen from the three bands: C by its chance, else B while the balance is 0 or the roll is
    // under percentB, else A. A player with an empty balance never gets band A.
    int GetRedValue() const;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("config", &RedEnvelopeConfigService::config));
    }
};

}  // namespace Game
