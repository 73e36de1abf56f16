/*
 * Serves the leaderboards and the weekly prizes won on them. RankGet turns standings into entries
 * and prints them into a page that RankPageCache can hand to later requests while the board and
 * profile versions stay the same; the caller's own entry is worked out afresh each time. Prizes
 * are listed, then withdrawn by WeekRankWithdraw, which changes the player's totals, marks the
 * prize claimed and adds a withdrawal record for WeekRankWithdrawRecord to list.
 */
#include "devserver/actions/RankActions.h"

#include "devserver/Avatars.h"
#include "devserver/actions/AccountRules.h"
#include "devserver/actions/Boards.h"
#include "devserver/actions/RankPageCache.h"

namespace devserver {
namespace {

// Used when a request sends "beginIndex" without "length".
constexpr std::int32_t kDefaultPageLength = 50;
constexpr std::int32_t kPrizeListLimit = 10;

// Which optional members an entry carries. Both flags are part of the page cache key, as they
// change the printed text.
struct EntryFields {
    bool nickname = false;
    bool avatar = false;
};

// One leaderboard entry. "playerid" comes first: the client names an entry without a nickname after the
// id it has read so far.
Json RankEntry(const std::optional<PlayerRecord>& profile, std::int32_t playerId, std::int32_t rank,
               std::int32_t value, const EntryFields& fields, const std::string& avatarBase) {
    Json entry = Json::object();
    entry["playerid"] = playerId;
    if (fields.nickname) {
        // An asked-for nickname is always present in the entry, as null when the player is not
        // found or has none.
        if (profile && !profile->nickname.empty())
            entry["nickname"] = profile->nickname;
        else
            entry["nickname"] = nullptr;
    }
    if (fields.avatar) {
        if (profile && !profile->avatarUrl.empty())
            entry["avatarurl"] = profile->avatarUrl;
        else
            entry["avatarurl"] = GeneratedAvatarUrl(avatarBase, playerId);
    }
    entry["rankIndex"] = rank;
    entry["value"] = value;
    return entry;
}

}  // namespace

std::string GeneratedAvatarUrl(const std::string& avatarBase, std::int32_t playerId) {
    // The unsigned cast keeps the index from going below zero, and the same id gets the same
    // picture each time.
    const auto index = static_cast<int>(static_cast<std::uint32_t>(playerId) % AvatarImages::kCount);
    return avatarBase + "/avatar/" + std::to_string(index) + ".png";
}

Json RankGet(ActionCall& call) {
    MemberReader& in = call.members;
    const auto rankName = in.String("rankName");
    if (rankName && !IsBoardName(*rankName)) in.Fail("no leaderboard \"" + *rankName + "\"");
    const auto info = in.JsonText("info");
    EntryFields fields;
    if (info && !info->is_array()) in.Fail("\"info\" must hold a JSON array of fields");
    if (info && info->is_array()) {
        // Unknown strings are passed over without an error, while a number or other non-string
        // fails the request.
        for (const auto& field : *info) {
            if (field == "nickname")
                fields.nickname = true;
            else if (field == "avatarurl")
                fields.avatar = true;
            else if (!field.is_string())
                in.Fail("\"info\" fields must be strings");
        }
    }
    // Without a page the caller asks for its own entry only.
    const bool wantsPage = in.Has("beginIndex") || in.Has("length");
    std::int32_t begin = 1, length = kDefaultPageLength;
    if (in.Has("beginIndex"))
        if (const auto v = in.Int("beginIndex")) begin = *v;
    if (in.Has("length"))
        if (const auto v = in.Int("length")) length = *v;
    if (begin < 1) in.Fail("\"beginIndex\" starts at 1");
    if (length < 0) in.Fail("\"length\" must not be negative");
    if (!in.ok()) return BadRequest(in);
    // A length over the limit is cut, not refused. Cutting before the cache key is built lets such
    // requests share a page: with a limit of 100, lengths 100 and 500 use the same key.
    length = std::min(length, call.server.config.rankPageMax);

    const BoardKey board = CurrentBoard(*rankName, call.Today());
    auto session = call.server.storage.Begin(Storage::Access::kRead);
    // Stays in place when no page is wanted, so "data" is then an empty array.
    RankPageCache::Page page = std::make_shared<const std::string>("[]");
    if (wantsPage) {
        // The key names what shapes the printed text. The avatar base belongs in it because the
        // addresses of generated pictures are printed into the page.
        const RankPageCache::Key key{board, begin, length, fields.nickname, fields.avatar, call.avatarBase};
        // Versions first: a change committed while the page is built makes the next request build again.
        const RankPageCache::Versions versions{session->BoardVersion(board), session->ProfileVersion()};
        page = call.server.rankPages.Find(key, versions);
        if (!page) {
            Json data = Json::array();
            // Profiles are looked up just when a nickname or avatar was asked for; a plain list of
            // ranks skips one lookup per entry.
            for (const auto& standing : session->Standings(board, begin, length))
                data.push_back(RankEntry(
                    fields.nickname || fields.avatar ? session->FindPlayer(standing.playerId) : std::nullopt,
                    standing.playerId, standing.rank, standing.value, fields, call.avatarBase));
            page = std::make_shared<const std::string>(PrintJson(data));
            call.server.rankPages.Store(key, versions, page);
        }
    }
    Json mine = nullptr;
    // "mine" stays null without an id or for an unknown one. A known player without a standing
    // still gets an entry, with rank 0 and value 0.
    if (call.playerId > 0) {
        if (const auto me = session->FindPlayer(call.playerId)) {
            const auto standing = session->StandingOf(board, me->id);
            mine = RankEntry(me, me->id, standing ? standing->rank : 0, standing ? standing->value : 0,
                             fields, call.avatarBase);
        }
    }
    Json reply = OkReply();
    reply["rankName"] = *rankName;
    reply["mine"] = std::move(mine);
    // "data" goes into printedMembers instead of the reply object, so a cached page need not be
    // parsed or printed again.
    call.printedMembers.emplace_back("data", std::move(page));
    return reply;
}

Json GetWeekRankWithdrawConfig(ActionCall& call) {
    Json bands = Json::array();
    for (const auto& band : call.server.config.weeklyPrizeBands) {
        Json item = Json::object();
        item["degree"] = band.degree;
        item["startIndex"] = band.startIndex;
        item["endIndex"] = band.endIndex;
        item["cash"] = band.cash;
        item["title"] = band.title;
        bands.push_back(std::move(item));
    }
    Json config = Json::object();
    config[std::string(kWeeklyBoard)] = std::move(bands);
    Json reply = OkReply();
    reply["withdrawConfig"] = std::move(config);
    return reply;
}

Json GetWeekRankCanWithdrawData(ActionCall& call) {
    auto session = call.server.storage.Begin(Storage::Access::kRead);
    if (!session->FindPlayer(call.playerId)) return UnknownPlayer(call.playerId);
    const int offset = call.server.clock.UtcOffsetMinutes();
    Json data = Json::array();
    for (const auto& prize : session->Prizes(call.playerId, kPrizeListLimit)) {
        Json item = Json::object();
        item["rankName"] = prize.rankName;
        item["rankIndex"] = prize.rankIndex;
        item["rankValue"] = prize.rankValue;
        item["cash"] = prize.cash;
        item["recordDate"] = prize.recordDate;
        item["validDay"] = FormatLocal(prize.validUntil, offset);
        // The last valid moment is validUntil itself, the same limit WeekRankWithdraw applies. A 1
        // says nothing about the balance, which can still lead to a refusal there.
        item["isValid"] = !prize.claimed && call.now <= prize.validUntil ? 1 : 0;
        data.push_back(std::move(item));
    }
    Json reply = OkReply();
    reply["data"] = std::move(data);
    return reply;
}

Json WeekRankWithdraw(ActionCall& call) {
    MemberReader& in = call.members;
    const auto openid = in.String("openid", kMaxOpenidBytes);
    const auto rankName = in.String("rankName");
    const auto rankIndex = in.Int("rankIndex");
    const auto recordDate = in.String("recordDate");
    if (!in.ok()) return RefusalReply("-1", in.error());
    try {
        auto session = call.server.storage.Begin(Storage::Access::kWrite);
        auto player = session->FindPlayer(call.playerId);
        if (!player) return RefusalReply("-2", "no such player");
        // The empty test is needed because an unbound player would otherwise match an empty
        // openid.
        if (player->openid.empty() || player->openid != *openid)
            return RefusalReply("-3", "openid is not the WeChat account bound to this player");
        if (*rankName != kWeeklyBoard) return RefusalReply("-5", "no weekly leaderboard of that name");
        const auto prize = session->FindPrize(player->id, *rankName, *recordDate);
        if (!prize || prize->rankIndex != *rankIndex)
            return RefusalReply("-8", "no prize for that week and rank");
        if (prize->claimed) return RefusalReply("-6", "prize already withdrawn");
        if (call.now > prize->validUntil) return RefusalReply("-7", "prize expired");
        // The prize is paid out of the balance, which never goes below zero.
        if (player->totalCash < prize->cash) return RefusalReply("-9", "balance below the prize");
        // Added in 64 bits, since a 32-bit sum could overflow before the comparison: 2147483640 +
        // 10 is refused because 2147483650 exceeds 2147483647. SaturatingAdd below therefore never
        // has to cut the total at the upper limit.
        if (std::int64_t{player->totalPay} + prize->cash > INT32_MAX)
            return RefusalReply("-4", "total withdrawn would leave the 32-bit range");

        // The checks are done, so the changes start here: a balance of 500 and a prize of 300
        // leave 200, and totalPay grows by 300.
        player->totalCash -= prize->cash;
        player->totalPay = SaturatingAdd(player->totalPay, prize->cash);
        session->SavePlayer(*player);
        // This mark makes a repeated request end at "-6" instead of paying the prize again.
        session->MarkPrizeClaimed(player->id, prize->rankName, prize->recordDate);
        session->AddPrizeWithdrawal({0, player->id, prize->rankName, prize->rankIndex, prize->cash,
                                     prize->recordDate, call.server.config.withdrawStatus, call.now});
        session->SetScore(CurrentBoard(kTotalPayBoard, call.Today()), player->id, player->totalPay, call.now);
        // Balance, claim mark, withdrawal record and board entry share this one commit; a
        // StorageError on the way is answered with "-4".
        session->Commit();

        Json reply = OkReply();
        reply["totalpay"] = player->totalPay;
        reply["totalcash"] = player->totalCash;
        reply["cash"] = prize->cash;
        return reply;
    } catch (const StorageError& e) {
        return RefusalReply("-4", e.what());
    }
}

Json WeekRankWithdrawRecord(ActionCall& call) {
    auto session = call.server.storage.Begin(Storage::Access::kRead);
    // An unknown player gets an error here, so an empty list means a known player with no
    // withdrawals.
    if (!session->FindPlayer(call.playerId)) return UnknownPlayer(call.playerId);
    const int offset = call.server.clock.UtcOffsetMinutes();
    Json data = Json::array();
    for (const auto& record : session->PrizeWithdrawals(call.playerId, kRecordListLimit)) {
        Json item = Json::object();
        item["orderid"] = record.orderId;
        item["status"] = record.status;
        item["rankName"] = record.rankName;
        item["rankIndex"] = record.rankIndex;
        item["cash"] = record.cash;
        item["recordDate"] = record.recordDate;
        item["insertTime"] = FormatLocal(record.inserted, offset);
        data.push_back(std::move(item));
    }
    Json reply = OkReply();
    reply["data"] = std::move(data);
    return reply;
}

}  // namespace devserver
