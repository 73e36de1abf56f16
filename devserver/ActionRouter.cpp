/*
 * Turns one request body into reply text by looking up its action in a table of handlers.
 * HandleGame and HandleAdmin parse the body and check the shared members, then hand over to Run
 * with their own table. Run brings the weekly settlement up to date, calls the handler and prints
 * its reply; exceptions derived from std::exception become error replies there. Actions found only
 * in the configuration's customData are answered from that data without a handler.
 */
#include "devserver/ActionRouter.h"

#include "devserver/Log.h"
#include "devserver/actions/AccountActions.h"
#include "devserver/actions/AdminActions.h"
#include "devserver/actions/RankActions.h"
#include "devserver/actions/WeeklySettlement.h"
#include "devserver/actions/WithdrawActions.h"

namespace devserver {
namespace {

Json GetGameConfig(ActionCall& call) {
    Json reply = OkReply();
    reply["gameConfig"] = call.server.config.gameConfig;
    return reply;
}

// Fills error whenever it returns nullopt. Valid JSON that is not an object, such as 5 or [], is
// refused too, because the callers go on to read named members.
std::optional<Json> ParseObject(std::string_view body, Json& error) {
    auto parsed = ParseJson(body);
    if (!parsed) {
        error = ErrorReply(ErrorCode::kBadRequest, "the body is not JSON");
        return std::nullopt;
    }
    if (!parsed->is_object()) {
        error = ErrorReply(ErrorCode::kBadRequest, "the body is not a JSON object");
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

// Both tables are filled here and only read afterwards, so lookups need no lock.
ActionRouter::ActionRouter(ServerContext& server) : server_(server) {
    game_ = {
        {"login", &Login},
        {"bindWxOpenid", &BindWechat},
        {"getPlayerData", &GetPlayerData},
        {"updatePlayerData", &UpdatePlayerData},
        {"getWithdrawConfig", &GetWithdrawConfig},
        {"withdraw", &Withdraw},
        {"withdrawRecord", &WithdrawRecord},
        {"rankGet", &RankGet},
        {"getWeekRankWithdrawConfig", &GetWeekRankWithdrawConfig},
        {"getWeekRankCanWithdrawData", &GetWeekRankCanWithdrawData},
        {"weekRankWithdraw", &WeekRankWithdraw},
        {"weekRankWithdrawRecord", &WeekRankWithdrawRecord},
        {"getGameConfig", &GetGameConfig},
    };
    admin_ = {
        {"setClock", &SetClock},
        {"setPlayer", &SetPlayer},
        {"seedPlayers", &SeedPlayers},
        {"settle", &SettleWeek},
        {"setWithdrawStatus", &SetWithdrawStatus},
    };
}

// The action must be present in customData, since the result of find is used unchecked; Run tests
// that first. A configured key that OkReply also sets replaces the standard value.
Json ActionRouter::CustomData(const std::string& action) const {
    Json reply = OkReply();
    for (const auto& [key, value] : server_.config.customData.find(action)->items()) reply[key] = value;
    return reply;
}

std::string ActionRouter::Run(const Table& table, const Json& body, MemberReader& members,
                              const std::string& action, std::int32_t playerId, const RequestInfo& info) {
    // The table's address tells game calls from admin calls, so customData cannot answer an admin
    // action. A custom entry wins over a built-in handler of the same name.
    const bool custom = &table == &game_ && server_.config.customData.contains(action);
    const auto handler = table.find(action);
    if (handler == table.end() && !custom)
        return PrintJson(ErrorReply(ErrorCode::kUnknownAction, "unknown action \"" + action + "\""));
    try {
        const Millis now = server_.clock.Now();
        // Settlement runs before the action and with the same instant the handler gets, so one
        // request works with a single time even across a week boundary.
        server_.settlement.CatchUp(now);
        if (custom) return PrintJson(CustomData(action));
        ActionCall call{server_, body, members, playerId, now, info.avatarBase};
        std::string text = PrintJson(handler->second(call));
        // These members are already JSON text and are spliced in without being parsed again:
        // {"ec":0} plus a member "list" printed as [1] becomes {"ec":0,"list":[1]}. After an empty
        // {} loses its brace the size is 1, so the first member gets no comma.
        if (!call.printedMembers.empty() && text.size() >= 2) {
            text.pop_back();  // the closing brace
            for (const auto& [name, printed] : call.printedMembers) {
                text += text.size() > 1 ? ",\"" : "\"";
                text += name;
                text += "\":";
                text += *printed;
            }
            text += '}';
        }
        return text;
    } catch (const StorageError& e) {
        Log("storage failure in " + action + ": " + e.what());
        return PrintJson(ErrorReply(ErrorCode::kServerError, "storage failure"));
    } catch (const std::exception& e) {
        Log("failure in " + action + ": " + e.what());
        return PrintJson(ErrorReply(ErrorCode::kServerError, "server failure"));
    }
}

std::string ActionRouter::HandleGame(std::string_view text, const RequestInfo& info) {
    Json error;
    const auto body = ParseObject(text, error);
    if (!body) return PrintJson(error);
    MemberReader members(*body);
    const auto action = members.String("action");
    const auto playerId = members.Int("playerid");
    // The results of these three reads are dropped; they are made for the check that ok() reports
    // below.
    members.String("packagename");
    members.Int64("version");
    members.String("channel");
    if (playerId && *playerId < 0) members.Fail("\"playerid\" must not be negative");
    if (!members.ok()) return PrintJson(BadRequest(members));
    // The optionals may be dereferenced only after the ok() check above.
    return Run(game_, *body, members, *action, *playerId, info);
}

std::string ActionRouter::HandleAdmin(std::string_view text, const RequestInfo& info) {
    Json error;
    const auto body = ParseObject(text, error);
    if (!body) return PrintJson(error);
    MemberReader members(*body);
    const auto action = members.String("action");
    if (!members.ok()) return PrintJson(BadRequest(members));
    Log("admin " + PrintJson(*body));
    // Admin bodies have no shared player id, so the handlers get 0.
    return Run(admin_, *body, members, *action, 0, info);
}

}  // namespace devserver
