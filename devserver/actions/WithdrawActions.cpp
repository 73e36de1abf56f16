/*
 * Answers requests for the withdrawal tiers, for one withdrawal and for a player's past
 * withdrawals. Withdraw reads, checks and changes the player inside a single write session, so two
 * requests cannot spend the same balance. An early return drops that session uncommitted, which
 * rolls it back.
 */
#include "devserver/actions/WithdrawActions.h"

#include "devserver/actions/AccountRules.h"
#include "devserver/actions/Boards.h"
#include "devserver/actions/WithdrawRules.h"

namespace devserver {

Json GetWithdrawConfig(ActionCall& call) {
    Json tiers = Json::object();
    for (const auto& tier : call.server.config.withdrawTiers) {
        Json item = Json::object();
        item["cash"] = tier.cash;
        item["logindaylimit"] = tier.loginDayLimit;
        item["videonumlimit"] = tier.videoNumLimit;
        item["levellimit"] = tier.levelLimit;
        item["countlimit"] = tier.countLimit;
        item["amountlimit"] = tier.amountLimit;
        // The tier id becomes a text key, since JSON object keys are strings; Withdraw reports the
        // same id as "degree".
        tiers[std::to_string(tier.id)] = std::move(item);
    }
    Json reply = OkReply();
    reply["withdrawConfig"] = std::move(tiers);
    return reply;
}

Json Withdraw(ActionCall& call) {
    const auto openid = call.members.String("openid", kMaxOpenidBytes);
    const auto degree = call.members.Int("degree");
    const auto type = call.members.String("type");
    if (type && *type != "cash") call.members.Fail("\"type\" must be \"cash\"");
    // Has to return before degree and openid are dereferenced below.
    if (!call.members.ok()) return BadRequest(call.members);
    const WithdrawTier* tier = call.server.config.FindTier(*degree);
    if (!tier) return ErrorReply(ErrorCode::kBadRequest, "no withdrawal tier " + std::to_string(*degree));

    auto session = call.server.storage.Begin(Storage::Access::kWrite);
    auto player = session->FindPlayer(call.playerId);
    if (!player) return UnknownPlayer(call.playerId);
    // Money only goes to the WeChat account bound to this game account.
    if (player->openid.empty() || player->openid != *openid)
        return RefusalReply("-7", "openid is not the WeChat account bound to this player");
    // A tier the player has not used is absent from the map and counts as zero usage.
    const auto usages = session->TierUsages(player->id);
    const auto used = usages.find(tier->id);
    if (const auto refusal =
            CheckWithdrawal(*tier, *player, used == usages.end() ? TierUsage{} : used->second))
        return RefusalReply(refusal->status, refusal->message);

    // A balance of 1000 and a tier of 300 leave 700, and totalPay grows by 300. CheckWithdrawal
    // has already ruled out a negative balance.
    player->totalCash -= tier->cash;
    player->totalPay = SaturatingAdd(player->totalPay, tier->cash);
    session->SavePlayer(*player);
    // Storage assigns the order id and returns it, so the leading 0 is not stored.
    const auto orderId = session->AddWithdrawal(
        {0, player->id, tier->id, tier->cash, call.server.config.withdrawStatus, "cash", call.now});
    // The score is the new running total, not the amount of this withdrawal.
    session->SetScore(CurrentBoard(kTotalPayBoard, call.Today()), player->id, player->totalPay, call.now);
    session->Commit();

    Json reply = OkReply();
    reply["totalcash"] = player->totalCash;
    reply["totalpay"] = player->totalPay;
    reply["degree"] = tier->id;
    reply["orderid"] = orderId;
    return reply;
}

Json WithdrawRecord(ActionCall& call) {
    auto session = call.server.storage.Begin(Storage::Access::kRead);
    // An unknown id gets an error here; a known player without withdrawals gets an empty list.
    if (!session->FindPlayer(call.playerId)) return UnknownPlayer(call.playerId);
    Json data = Json::array();
    const int offset = call.server.clock.UtcOffsetMinutes();
    for (const auto& record : session->Withdrawals(call.playerId, kRecordListLimit)) {
        Json item = Json::object();
        item["orderid"] = record.orderId;
        item["status"] = record.status;
        item["type"] = record.type;
        item["cash"] = record.cash;
        item["degree"] = record.degree;
        item["insertTime"] = FormatLocal(record.inserted, offset);
        data.push_back(std::move(item));
    }
    Json reply = OkReply();
    reply["data"] = std::move(data);
    return reply;
}

}  // namespace devserver
