#pragma once
// Actions for tests and developers, posted to /admin and only accepted from loopback peers.
#include "devserver/actions/Action.h"

namespace devserver {

Json SetClock(ActionCall& call);           // "setClock"
Json SetPlayer(ActionCall& call);          // "setPlayer"
Json SeedPlayers(ActionCall& call);        // "seedPlayers"
Json SettleWeek(ActionCall& call);         // "settle"
Json SetWithdrawStatus(ActionCall& call);  // "setWithdrawStatus"

struct SeedResult {
    std::int32_t first = 0;
    std::int32_t last = 0;
};
// Adds `count` players with names, login days, videos and scores on all three boards, drawn from `seed`.
SeedResult Seed(ServerContext& server, std::int32_t count, std::uint32_t seed, Millis now);

constexpr std::int32_t kMaxSeedPlayers = 200'000;

}  // namespace devserver
