/*
 * Converts parsed server replies into the client's record structs while tolerating members that
 * are absent or of the wrong type. Int and Text copy one member into a field and leave the field
 * alone when there is nothing usable, so the defaults declared in the records show through. Each
 * runs such a maker over the objects of an array, and the public Make functions are built from
 * these three. HandleCustomData is the exception: it fills no record but writes into the platform
 * data. Nothing is remembered between calls, so they may come in any order.
 */
#include "server/QnDataHelper.h"

#include "framework/core/Debugger.h"
#include "platform/PlatformManager.h"
#include "server/QnJson.h"

namespace Quillnet {
namespace {

void LogSkipped(std::string_view what, const engine::Json& value) {
    TarnFramework::Debugger::Log("QnDataHelper: " + std::string(what) + " " + engine::DumpJson(value) +
                                 " has the wrong form; skipped");
}

// Reads `key` of `obj` into `out` when it is there; a value of the wrong type is logged and skipped.
void Int(const engine::Json& obj, std::string_view key, int32_t& out) {
    // An absent or null member counts as "not sent": `out` keeps the caller's value and nothing is
    // logged.
    const engine::Json* member = engine::FindMember(obj, key);
    if (!member || member->is_null()) return;
    // The test is for presence, not for the number itself, so a sent 0 is stored like any other
    // value.
    if (auto n = ServerInt(*member))
        out = *n;
    else
        LogSkipped("\"" + std::string(key) + "\"", *member);
}

// Works like Int, but also takes a number and keeps its JSON text, so 12 becomes "12". Booleans,
// arrays and objects are logged and leave `out` unchanged.
void Text(const engine::Json& obj, std::string_view key, std::string& out) {
    const engine::Json* member = engine::FindMember(obj, key);
    if (!member || member->is_null()) return;
    if (member->is_string())
        out = member->get<std::string>();
    else if (member->is_number())
        out = engine::DumpJson(*member);
    else
        LogSkipped("\"" + std::string(key) + "\"", *member);
}

// The elements of an array that are objects; anything else in it is logged.
template <class T, class Make>
std::vector<T> Each(const engine::Json& arr, std::string_view what, Make make) {
    std::vector<T> out;
    if (!arr.is_array()) {
        // Null means there is no list and gives an empty result quietly; any other non-array is
        // logged once as a whole.
        if (!arr.is_null()) LogSkipped(what, arr);
        return out;
    }
    // Order is kept, but skipped elements leave no gap: [{...}, 5, {...}] gives two records at
    // positions 0 and 1.
    for (const engine::Json& element : arr) {
        if (element.is_object())
            out.push_back(make(element));
        else
            LogSkipped(what, element);
    }
    return out;
}

}  // namespace

// The position in the result matters, because QnDataManager looks options up by index. A member
// that is not an object takes no position: with "a" and "c" as objects and "b" as 3, "a" is at 0
// and "c" at 1.
std::vector<QnWithdrawConfig> QnDataHelper::MakeWithdrawConfigs(const engine::Json& obj) {
    std::vector<QnWithdrawConfig> out;
    if (!obj.is_object()) return out;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (!it.value().is_object()) {
            LogSkipped("withdrawal option", it.value());
            continue;
        }
        QnWithdrawConfig c;
        c.id = it.key();
        Int(it.value(), "cash", c.cash);
        Int(it.value(), "logindaylimit", c.loginDayLimit);
        Int(it.value(), "videonumlimit", c.videoNumLimit);
        Int(it.value(), "levellimit", c.levelLimit);
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<QnWithdrawRecord> QnDataHelper::MakeWithdrawRecords(const engine::Json& arr) {
    return Each<QnWithdrawRecord>(arr, "withdrawal record", [](const engine::Json& e) {
        QnWithdrawRecord r;
        Int(e, "orderid", r.orderId);
        Int(e, "status", r.status);
        Int(e, "cash", r.cash);
        Text(e, "insertTime", r.insertTime);
        return r;
    });
}

// Walks the members instead of looking each one up, because the fallback name depends on what was
// read before it. With playerid 7 already read, a null nickname gives "游客7"; with no id read yet
// it gives "游客0". A nickname that is absent altogether stays empty, and unknown keys are ignored.
std::optional<QnRankData> QnDataHelper::MakeRankData(const engine::Json& obj) {
    if (!obj.is_object()) return std::nullopt;
    QnRankData d;
    // In reply order: a null name falls back to the id read so far.
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& key = it.key();
        if (key == "playerid")
            Int(obj, key, d.playerId);
        else if (key == "nickname" && it.value().is_null())
            d.nickName = "游客" + std::to_string(d.playerId);
        else if (key == "nickname")
            Text(obj, key, d.nickName);
        else if (key == "avatarurl")
            Text(obj, key, d.avatarUrl);
        else if (key == "rankIndex")
            Int(obj, key, d.index);
        else if (key == "value")
            Int(obj, key, d.value);
    }
    return d;
}

QnRankData QnDataHelper::MakeMyRankData(const engine::Json& reply) {
    const engine::Json* mine = engine::FindMember(reply, "mine");
    if (!mine) return {};
    // MakeRankData gives no value for anything but an object; the default entry used then has
    // index 0 and value 0, so its IsValid() is false.
    return MakeRankData(*mine).value_or(QnRankData{});
}

std::vector<QnRankData> QnDataHelper::MakeRankDatas(const engine::Json& reply) {
    const engine::Json* data = engine::FindMember(reply, "data");
    if (!data) return {};
    // Dereferencing the optional relies on Each passing only objects to the maker, for which
    // MakeRankData always returns a value. A looser filter in Each would break this.
    return Each<QnRankData>(*data, "leaderboard entry",
                            [](const engine::Json& e) { return *MakeRankData(e); });
}

std::map<std::string, std::vector<QnRankWithdrawConfig>> QnDataHelper::MakeRankWithdrawConfigs(
    const engine::Json& obj) {
    std::map<std::string, std::vector<QnRankWithdrawConfig>> out;
    if (!obj.is_object()) return out;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // The key is created even when its bands are null or malformed, so such a leaderboard is
        // present with an empty list.
        out[it.key()] = Each<QnRankWithdrawConfig>(it.value(), "prize band", [](const engine::Json& e) {
            QnRankWithdrawConfig c;
            Int(e, "degree", c.degree);
            Int(e, "startIndex", c.startIndex);
            Int(e, "endIndex", c.endIndex);
            Int(e, "cash", c.cash);
            Text(e, "title", c.title);
            return c;
        });
    }
    return out;
}

std::vector<QnRankWithdrawRecord> QnDataHelper::MakeRankWithdrawRecords(const engine::Json& arr) {
    return Each<QnRankWithdrawRecord>(arr, "prize withdrawal record", [](const engine::Json& e) {
        QnRankWithdrawRecord r;
        Int(e, "orderid", r.orderId);
        Int(e, "status", r.status);
        Text(e, "rankName", r.rankName);
        Int(e, "rankIndex", r.rankIndex);
        Int(e, "cash", r.cash);
        Text(e, "recordDate", r.recordDate);
        Text(e, "insertTime", r.insertTime);
        return r;
    });
}

std::vector<QnRankRewardData> QnDataHelper::MakeRankRewardDatas(const engine::Json& arr) {
    return Each<QnRankRewardData>(arr, "weekly prize", [](const engine::Json& e) {
        QnRankRewardData r;
        Text(e, "rankName", r.rankName);
        Int(e, "rankIndex", r.rankIndex);
        Int(e, "rankValue", r.rankValue);
        // The reply names the amount "cash" and the last date "validDay"; the record keeps them as
        // reward and validDate.
        Int(e, "cash", r.reward);
        Text(e, "recordDate", r.recordDate);
        Text(e, "validDay", r.validDate);
        // Starts at 0 so that an absent or mistyped "isValid" reads as not valid; only exactly 1
        // makes the prize valid.
        int32_t valid = 0;
        Int(e, "isValid", valid);
        r.isValid = valid == 1;
        return r;
    });
}

// Picks members by key, so one handler serves replies that carry any mix of the three; other
// members are passed over without a log line.
void QnDataHelper::HandleCustomData(const engine::Json& reply) {
    if (!reply.is_object()) return;
    auto* platform = Game::PlatformManager::Instance();
    for (auto it = reply.begin(); it != reply.end(); ++it) {
        const std::string& key = it.key();
        if (key == "late" || key == "realname") {
            if (auto n = ServerInt(it.value()))
                platform->SetData(key == "late" ? "kNativePress" : "kRealName", *n);
            else
                LogSkipped("\"" + key + "\"", it.value());
        } else if (key == "adid") {
            // Stored as JSON text whatever its type, unlike the two numbers above, so a reader has
            // to parse it again.
            platform->SetData("kAdConfig", engine::DumpJson(it.value()));
        }
    }
}

}  // namespace Quillnet
