#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/List.h"
#include "framework/core/Singleton.h"
#include "game/rewards/RedAmountConfig.h"

namespace Game {

struct RedConfig;

// When each cash envelope may be offered and how much it pays. Keeps nothing of its own: every answer reads
// the current configuration, the player record and the service clock.
class RedManager {
  public:
    static RedManager* Instance() { return TarnFramework::Singleton<RedManager>::Instance(); }

    bool IsNuserRedEnable() const;
    bool IsStartRedValid() const;
    bool IsOnlineRedValid() const;
    // Whole seconds until the cooldown ends on the service clock; negative once it has ended.
    int StartRedCd() const;
    int OnlineRedCd() const;
    // OnlineRedCd, but 0 once it has ended.
    int GetOnlineRedCd() const;

    // A weighted draw from an amount table, in fen; 0 when no row can be chosen.
    int GetRedAmount(const engine::List<RedAmountConfig>& configs) const;
    int GetStartRedAmount() const;
    int GetOnlineRedAmount() const;
    // The headline "up to" amounts: the largest `max` of the table (0 for an empty table).
    int GetStartRedMax() const;
    int GetOnlineRedMax() const;
    // The largest `max` of a table, or nothing for an empty one.
    static std::optional<int32_t> Headline(const engine::List<RedAmountConfig>& configs);

    // The claim counters the envelopes write: cooldown ends on the device clock at the claim, and the daily
    // count of online envelopes.
    void RecordOnlineClaim() const;
    void CountOnlineClaim() const;
    void RecordStartClaim() const;

    // Seconds from `now` to `end`, truncated toward zero and saturated to the 32-bit range.
    static int SecondsLeft(engine::DateTime now, engine::DateTime end);

  private:
    static const RedConfig& Config();
};

}  // namespace Game
