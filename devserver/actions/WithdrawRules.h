#pragma once
// The limits a withdrawal must pass, in the order the server checks them.
#include <optional>
#include <string_view>

#include "devserver/ServerConfig.h"
#include "devserver/storage/Storage.h"

namespace devserver {

struct Refusal {
    std::string_view status;  // the code the client maps to its message
    std::string_view message;
};

// The first limit of `tier` that the player misses, or nullopt when the withdrawal may go ahead.
// `usage` is what the player has already withdrawn from this tier.
std::optional<Refusal> CheckWithdrawal(const WithdrawTier& tier, const PlayerRecord& player,
                                       const TierUsage& usage);

}  // namespace devserver
