/*
 * Decides whether a player may withdraw from a tier, using only the values passed in.
 */
#include "devserver/actions/WithdrawRules.h"

#include <limits>

namespace devserver {

std::optional<Refusal> CheckWithdrawal(const WithdrawTier& tier, const PlayerRecord& player,
                                       const TierUsage& usage) {
    // A countLimit of 0 switches this limit off; with 3, the fourth withdrawal is refused.
    if (tier.countLimit > 0 && usage.count >= tier.countLimit)
        return Refusal{"-1", "withdrawal count of this tier used up"};
    if (player.loginDay < tier.loginDayLimit) return Refusal{"-2", "not enough login days"};
    if (player.videoNum < tier.videoNumLimit) return Refusal{"-3", "not enough videos watched"};
    if (player.maxLevel < tier.levelLimit) return Refusal{"-4", "level too low"};
    if (player.totalCash < tier.cash) return Refusal{"-5", "balance too low"};
    // Reaching the limit exactly is allowed: with a limit of 1000 and 800 used, 200 passes and 201
    // does not.
    if (tier.amountLimit > 0 && usage.amount + tier.cash > tier.amountLimit)
        return Refusal{"-6", "total amount of this tier used up"};
    // The withdrawn total is a 32-bit sum of fen like every other amount.
    if (std::int64_t{player.totalPay} + tier.cash > std::numeric_limits<std::int32_t>::max())
        return Refusal{"-6", "total withdrawn would leave the 32-bit range"};
    return std::nullopt;
}

}  // namespace devserver
