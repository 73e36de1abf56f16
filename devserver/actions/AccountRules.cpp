/*
 * Does the arithmetic behind player counters without touching storage; CountLogin changes the
 * record it is given and leaves saving to the caller.
 */
#include "devserver/actions/AccountRules.h"

#include <algorithm>
#include <limits>

namespace devserver {

std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

void CountLogin(PlayerRecord& player, DayNumber today) {
    if (player.lastLoginDay >= today) return;
    // With today as day 100, a last login on day 99 takes a run of 4 to 5; day 97 restarts it at
    // 1.
    const bool consecutive = player.lastLoginDay >= 0 && player.lastLoginDay == today - 1;
    player.loginDay = SaturatingAdd(player.loginDay, 1);
    player.continuousLoginDay = consecutive ? SaturatingAdd(player.continuousLoginDay, 1) : 1;
    player.lastLoginDay = today;
}

}  // namespace devserver
