/*
 * Answers a client's account requests: logging in or creating an account, tying it to a WeChat
 * identity, reading chosen fields and storing uploaded ones. Each handler opens one storage
 * session and works on a copy of the player's record; changes go back through SavePlayer or
 * SetScore, followed by a Commit. The handlers other than Login check the request's members first,
 * so a malformed request is turned away before a session opens. Uploaded values pass through
 * PlayerUpdate, which keeps checking apart from writing.
 */
#include "devserver/actions/AccountActions.h"

#include <vector>

#include "devserver/actions/AccountRules.h"
#include "devserver/actions/Boards.h"

namespace devserver {
namespace {

// Withdrawal flags by tier position: 1 once a tier's withdrawal count is used up.
Json WithdrawalFlags(const ServerConfig& config, const std::map<std::int32_t, TierUsage>& usages) {
    Json flags = Json::array();
    for (const auto& tier : config.withdrawTiers) {
        const auto used = usages.find(tier.id);
        // A tier with a countLimit of zero or less is never exhausted, and a player with no usage
        // in a tier gets 0. With a limit of 3, a count of 2 gives 0 and a count of 3 gives 1.
        const bool exhausted =
            tier.countLimit > 0 && used != usages.end() && used->second.count >= tier.countLimit;
        flags.push_back(exhausted ? 1 : 0);
    }
    Json record = Json::object();
    record["cash"] = std::move(flags);
    return record;
}

// One member of the player data, or null for a key the server does not know.
Json PlayerDataMember(const std::string& key, const PlayerRecord& p, StorageSession& session,
                      const ActionCall& call) {
    if (key == "nickname") return p.nickname;
    if (key == "avatarurl") return p.avatarUrl;
    if (key == "totalcash") return p.totalCash;
    if (key == "videonum") return p.videoNum;
    if (key == "loginday") return p.loginDay;
    if (key == "continuousloginday") return p.continuousLoginDay;
    if (key == "totalpay" || key == "totalPay") return p.totalPay;
    if (key == "maxlevel") return p.maxLevel;
    if (key == "openid") return p.openid;
    if (key == "withdrawalrecord") return WithdrawalFlags(call.server.config, session.TierUsages(p.id));
    if (key == "bestScore") return session.Score(CurrentBoard(kBestScoreBoard, call.Today()), p.id);
    if (key == "weeklyBestScore") return session.Score(CurrentBoard(kWeeklyBoard, call.Today()), p.id);
    // Null is the sign for GetPlayerData to leave the key out of its answer.
    return nullptr;
}

// The changes one "updatePlayerData" asks for, checked before anything is written.
struct PlayerUpdate {
    // An empty optional means the client did not send the value, which keeps an uploaded 0 or
    // empty text apart from no upload at all.
    std::optional<std::int32_t> maxLevel, totalCash, bestScore, weeklyBestScore;
    std::optional<std::string> nickname, avatarUrl;
    bool totalPay = false;
    bool video = false;
    Json ignored = Json::array();
};

// Stores the value even when it is negative; the error left in the reader is what stops it from
// being used. The result covers the whole reader, so it is also false after an earlier member
// failed.
bool ReadNonNegative(MemberReader& in, const std::string& key, std::optional<std::int32_t>& target) {
    target = in.Int(key);
    if (target && *target < 0) in.Fail("\"" + key + "\" must not be negative");
    return in.ok();
}

bool ReadInfo(const Json& info, PlayerUpdate& update, MemberReader& out) {
    if (!info.is_object()) {
        out.Fail("\"info\" must hold a JSON object");
        return false;
    }
    MemberReader in(info);
    // Goes through the keys that were sent, rather than asking for the known ones, so that unknown
    // keys end up in `ignored` instead of failing the upload.
    for (const auto& [key, value] : info.items()) {
        if (key == "maxlevel")
            ReadNonNegative(in, key, update.maxLevel);
        else if (key == "totalcash")
            ReadNonNegative(in, key, update.totalCash);
        else if (key == "nickname")
            update.nickname = in.String(key, kMaxNicknameBytes);
        else if (key == "avatarurl")
            update.avatarUrl = in.String(key, kMaxUrlBytes);
        else
            update.ignored.push_back(key);
    }
    // The nested reader's error does not reach the request's reader by itself. Passing it on lets
    // the single check in UpdatePlayerData see it.
    if (!in.ok()) out.Fail("info: " + in.error());
    return in.ok();
}

bool ReadRankInfo(const Json& rankInfo, PlayerUpdate& update, MemberReader& out) {
    if (!rankInfo.is_object()) {
        out.Fail("\"rankInfo\" must hold a JSON object");
        return false;
    }
    MemberReader in(rankInfo);
    for (const auto& [key, value] : rankInfo.items()) {
        if (key == kBestScoreBoard) {
            ReadNonNegative(in, key, update.bestScore);
        } else if (key == kWeeklyBoard) {
            ReadNonNegative(in, key, update.weeklyBestScore);
        } else if (key == kTotalPayBoard) {
            // The server keeps the withdrawn total itself; the upload only asks to refresh the entry.
            std::optional<std::int32_t> ignoredValue;
            // The number is still checked, so a negative totalPay fails the whole upload although
            // its value is dropped.
            ReadNonNegative(in, key, ignoredValue);
            update.totalPay = true;
        } else {
            update.ignored.push_back(key);
        }
    }
    if (!in.ok()) out.Fail("rankInfo: " + in.error());
    return in.ok();
}

// Raises the player's entry on a board to `value`; a lower value leaves the best as it is.
void RaiseScore(StorageSession& session, const BoardKey& board, std::int32_t playerId, std::int32_t value,
                Millis now) {
    // Equal values are not written either, so the entry keeps the time stored with it: with a best
    // of 500, another 500 changes nothing, and 501 is stored with the new time.
    if (value > session.Score(board, playerId)) session.SetScore(board, playerId, value, now);
}

}  // namespace

Json Login(ActionCall& call) {
    auto session = call.server.storage.Begin(Storage::Access::kWrite);
    std::optional<PlayerRecord> player;
    if (call.playerId > 0) player = session->FindPlayer(call.playerId);
    // Taken before `player` is filled in below, since afterwards an old and a new account look the
    // same.
    const bool created = !player;
    // An unknown id (a wiped database, another server's id) gets a fresh account, never the asked-for id.
    if (created) player = session->FindPlayer(session->CreatePlayer(call.now));
    if (!player) throw StorageError("new player not found");
    CountLogin(*player, call.Today());
    session->SavePlayer(*player);
    session->Commit();

    Json reply = OkReply();
    reply["playerid"] = player->id;
    reply["loginday"] = player->loginDay;
    reply["continuousloginday"] = player->continuousLoginDay;
    reply["isNew"] = created ? 1 : 0;
    return reply;
}

Json BindWechat(ActionCall& call) {
    const auto openid = call.members.String("openid", kMaxOpenidBytes);
    if (openid && openid->empty()) call.members.Fail("\"openid\" is empty");
    if (!call.members.ok()) return BadRequest(call.members);

    auto session = call.server.storage.Begin(Storage::Access::kWrite);
    auto player = session->FindPlayer(call.playerId);
    if (!player) return UnknownPlayer(call.playerId);

    Json reply = OkReply();
    // This lookup comes before the check on the player's own binding. A player bound to one openid
    // who sends another that belongs to a second account is therefore told to switch, not refused
    // with "-1".
    const auto owner = session->FindPlayerByOpenid(*openid);
    if (owner && *owner != player->id) {
        // The WeChat account already has a game account: the client switches to it.
        reply["oldPlayerid"] = *owner;
        return reply;
    }
    if (!player->openid.empty() && player->openid != *openid)
        return RefusalReply("-1", "this account is bound to another WeChat account");
    if (player->openid != *openid) {
        player->openid = *openid;
        session->SavePlayer(*player);
        session->Commit();
    }
    return reply;
}

Json GetPlayerData(ActionCall& call) {
    const auto info = call.members.JsonText("info");
    if (info && !info->is_array()) call.members.Fail("\"info\" must hold a JSON array of keys");
    if (info && info->is_array())
        for (const auto& key : *info)
            if (!key.is_string()) call.members.Fail("\"info\" keys must be strings");
    // Past this point `info` is dereferenced untested, so a missing or unreadable member must have
    // set the reader's error.
    if (!call.members.ok()) return BadRequest(call.members);

    auto session = call.server.storage.Begin(Storage::Access::kRead);
    const auto player = session->FindPlayer(call.playerId);
    if (!player) return UnknownPlayer(call.playerId);

    Json data = Json::object();
    for (const auto& key : *info) {
        const auto& name = key.get_ref<const std::string&>();
        Json value = PlayerDataMember(name, *player, *session, call);
        // Unknown keys vanish here, while a known field that is 0 or empty text stays. The answer
        // uses the key as the client spelled it, "totalpay" or "totalPay".
        if (!value.is_null()) data[name] = std::move(value);
    }
    Json reply = OkReply();
    reply["data"] = std::move(data);
    return reply;
}

Json UpdatePlayerData(ActionCall& call) {
    PlayerUpdate update;
    MemberReader& in = call.members;
    const bool hasInfo = in.Has("info"), hasRankInfo = in.Has("rankInfo"), hasEvent = in.Has("event");
    if (!hasInfo && !hasRankInfo && !hasEvent) in.Fail("needs \"info\", \"rankInfo\" or \"event\"");
    if (hasInfo)
        if (const auto info = in.JsonText("info")) ReadInfo(*info, update, in);
    if (hasRankInfo)
        if (const auto rankInfo = in.JsonText("rankInfo")) ReadRankInfo(*rankInfo, update, in);
    if (hasEvent) {
        const auto event = in.String("event");
        if (event && *event != "videonum") in.Fail("unknown event \"" + *event + "\"");
        update.video = event.has_value();
    }
    // Errors from all three parts end here, so an upload is applied whole or not at all: a bad
    // "rankInfo" also stops a good nickname.
    if (!in.ok()) return BadRequest(in);

    auto session = call.server.storage.Begin(Storage::Access::kWrite);
    auto player = session->FindPlayer(call.playerId);
    if (!player) return UnknownPlayer(call.playerId);
    if (update.maxLevel) player->maxLevel = *update.maxLevel;
    if (update.totalCash) player->totalCash = *update.totalCash;
    if (update.nickname) player->nickname = *update.nickname;
    if (update.avatarUrl) player->avatarUrl = *update.avatarUrl;
    if (update.video) player->videoNum = SaturatingAdd(player->videoNum, 1);
    session->SavePlayer(*player);

    const DayNumber today = call.Today();
    if (update.bestScore)
        RaiseScore(*session, CurrentBoard(kBestScoreBoard, today), player->id, *update.bestScore, call.now);
    if (update.weeklyBestScore)
        RaiseScore(*session, CurrentBoard(kWeeklyBoard, today), player->id, *update.weeklyBestScore,
                   call.now);
    // The entry is set, not raised, so it can also move down to match the record. An entry that
    // already agrees is left alone and keeps its time.
    if (update.totalPay) {
        const BoardKey board = CurrentBoard(kTotalPayBoard, today);
        if (session->Score(board, player->id) != player->totalPay)
            session->SetScore(board, player->id, player->totalPay, call.now);
    }
    session->Commit();

    Json reply = OkReply();
    if (!update.ignored.empty()) reply["ignored"] = std::move(update.ignored);
    return reply;
}

}  // namespace devserver
