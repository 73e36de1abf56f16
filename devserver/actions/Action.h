#pragma once
// What an action handler gets: the server's parts and the request being answered.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devserver/Clock.h"
#include "devserver/Json.h"
#include "devserver/Reply.h"
#include "devserver/ServerConfig.h"
#include "devserver/storage/Storage.h"

namespace devserver {

class WeeklySettlement;
class RankPageCache;

struct ServerContext {
    const ServerConfig& config;
    Storage& storage;
    Clock& clock;
    WeeklySettlement& settlement;
    RankPageCache& rankPages;
};

struct ActionCall {
    ServerContext& server;
    const Json& body;
    MemberReader members;
    std::int32_t playerId = 0;
    Millis now = 0;
    std::string avatarBase;  // "http://host:port", where generated avatars are served
    // Members whose JSON text is already printed (cached pages), appended to the reply after its members.
    std::vector<std::pair<std::string, std::shared_ptr<const std::string>>> printedMembers;

    DayNumber Today() const { return LocalDay(now, server.clock.UtcOffsetMinutes()); }
};

using ActionHandler = Json (*)(ActionCall&);

inline Json BadRequest(const MemberReader& members) {
    return ErrorReply(ErrorCode::kBadRequest, members.error());
}

inline Json UnknownPlayer(std::int32_t playerId) {
    return ErrorReply(ErrorCode::kUnknownPlayer, "no player " + std::to_string(playerId));
}

// Longest texts the server stores for a player.
constexpr std::size_t kMaxNicknameBytes = 96;
constexpr std::size_t kMaxUrlBytes = 1024;
constexpr std::size_t kMaxOpenidBytes = 128;
// Longest record lists handed out.
constexpr std::int32_t kRecordListLimit = 100;

}  // namespace devserver
