#pragma once
// Turns one request body into one reply: checks the envelope every action shares, then runs the action.
#include <string>
#include <string_view>
#include <unordered_map>

#include "devserver/actions/Action.h"

namespace devserver {

struct RequestInfo {
    std::string avatarBase;  // "http://host:port" as the caller reached this server
};

class ActionRouter {
  public:
    explicit ActionRouter(ServerContext& server);

    // The game's actions. Every body carries "action", "playerid", "packagename", "version" and "channel".
    // Returns the reply as JSON text.
    std::string HandleGame(std::string_view body, const RequestInfo& info);
    // Admin actions: a body with "action" and the action's own members.
    std::string HandleAdmin(std::string_view body, const RequestInfo& info);

  private:
    using Table = std::unordered_map<std::string, ActionHandler>;
    std::string Run(const Table& table, const Json& body, MemberReader& members, const std::string& action,
                    std::int32_t playerId, const RequestInfo& info);
    Json CustomData(const std::string& action) const;

    ServerContext& server_;
    Table game_;
    Table admin_;
};

}  // namespace devserver
