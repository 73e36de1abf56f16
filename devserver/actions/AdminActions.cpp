/*
 * Lets tests and developers steer the server: move its clock, overwrite or invent players, settle
 * a week and change a withdrawal's status. Handlers read the request through its MemberReader,
 * which collects errors, and answer with BadRequest before anything is applied. SetPlayer and Seed
 * write chosen values straight to the record and the boards. SeedPlayers checks the input for
 * Seed, which takes plain arguments and so can run without a request.
 */
#include "devserver/actions/AdminActions.h"

#include <random>

#include "devserver/actions/AccountRules.h"
#include "devserver/actions/Boards.h"
#include "devserver/actions/WeeklySettlement.h"

namespace devserver {
namespace {

Json ClockState(const Clock& clock) {
    // Read once, so the UTC time, local time and day in the reply describe the same instant even
    // while the clock runs.
    const Millis now = clock.Now();
    Json reply = OkReply();
    reply["now"] = FormatUtcIso(now);
    reply["local"] = FormatLocal(now, clock.UtcOffsetMinutes());
    reply["today"] = FormatDay(LocalDay(now, clock.UtcOffsetMinutes()));
    reply["frozen"] = clock.Frozen();
    return reply;
}

}  // namespace

Json SetClock(ActionCall& call) {
    MemberReader& in = call.members;
    Clock& clock = call.server.clock;
    std::optional<Millis> instant;
    if (in.Has("now")) {
        if (const auto text = in.String("now")) {
            instant = ParseIsoTime(*text, clock.UtcOffsetMinutes());
            if (!instant) in.Fail("\"now\" is not an ISO-8601 date-time");
        }
    }
    const auto advance = in.Has("advanceSeconds") ? in.Int64("advanceSeconds") : std::nullopt;
    // Plain flags rather than an optional<bool>: GCC 12 misreads the latter at -O3.
    const bool setsFrozen = in.Has("frozen");
    bool frozen = false;
    if (setsFrozen)
        if (const auto value = in.Bool("frozen")) frozen = *value;
    // The limit also keeps the conversion to milliseconds below within range: a century is
    // 3153600000 seconds, or 3153600000000 ms, which fits easily in 64 bits.
    if (advance && (*advance < -100LL * 365 * 86400 || *advance > 100LL * 365 * 86400))
        in.Fail("\"advanceSeconds\" is more than a century");
    if (!in.ok()) return BadRequest(in);

    // The clock is set first and advanced afterwards, so both in one request add up: "now" at
    // 12:00 with 3600 seconds gives 13:00. Without "frozen", a set clock stays frozen or running
    // as it was.
    if (instant)
        clock.Set(*instant, setsFrozen ? frozen : clock.Frozen());
    else if (setsFrozen)
        clock.SetFrozen(frozen);
    if (advance) clock.Advance(*advance * 1000);
    return ClockState(clock);
}

Json SetPlayer(ActionCall& call) {
    MemberReader& in = call.members;
    const auto id = in.Int("playerid");
    if (!in.ok()) return BadRequest(in);

    // The record found here is a local copy. Members are written into it as they are read, and a
    // failure at any of them returns before SavePlayer, leaving the stored player as it was.
    auto session = call.server.storage.Begin(Storage::Access::kWrite);
    auto player = session->FindPlayer(*id);
    if (!player) return UnknownPlayer(*id);
    struct IntField {
        const char* name;
        std::int32_t* target;
    };
    const IntField ints[] = {
        {"loginday", &player->loginDay}, {"continuousloginday", &player->continuousLoginDay},
        {"videonum", &player->videoNum}, {"totalcash", &player->totalCash},
        {"totalpay", &player->totalPay}, {"maxlevel", &player->maxLevel}};
    for (const auto& field : ints) {
        if (!in.Has(field.name)) continue;
        const auto value = in.Int(field.name);
        if (value && *value < 0) in.Fail(std::string("\"") + field.name + "\" must not be negative");
        if (value) *field.target = *value;
    }
    if (in.Has("lastLoginDate")) {
        if (const auto text = in.String("lastLoginDate")) {
            const auto day = ParseDay(*text);
            if (!day)
                in.Fail("\"lastLoginDate\" must be YYYY-MM-DD");
            else
                player->lastLoginDay = *day;
        }
    }
    if (in.Has("nickname"))
        if (const auto v = in.String("nickname", kMaxNicknameBytes)) player->nickname = *v;
    if (in.Has("avatarurl"))
        if (const auto v = in.String("avatarurl", kMaxUrlBytes)) player->avatarUrl = *v;
    if (in.Has("openid")) {
        if (const auto v = in.String("openid", kMaxOpenidBytes)) {
            const auto owner = session->FindPlayerByOpenid(*v);
            // An openid may belong to one player only, as BindWechat finds an account by it.
            // Giving the player the one it already has is allowed.
            if (owner && *owner != player->id)
                in.Fail("openid is bound to player " + std::to_string(*owner));
            else
                player->openid = *v;
        }
    }
    std::optional<std::int32_t> best, weekly;
    if (in.Has(kBestScoreBoard)) best = in.Int(kBestScoreBoard);
    if (in.Has(kWeeklyBoard)) weekly = in.Int(kWeeklyBoard);
    if (!in.ok()) return BadRequest(in);

    session->SavePlayer(*player);
    const DayNumber today = call.Today();
    // Sets the score as given, so unlike UpdatePlayerData it can also lower a best.
    if (best) session->SetScore(CurrentBoard(kBestScoreBoard, today), player->id, *best, call.now);
    if (weekly) session->SetScore(CurrentBoard(kWeeklyBoard, today), player->id, *weekly, call.now);
    // The totalPay board mirrors the record's field, so the two are changed together. The member
    // is "totalpay", while the board's name has a capital P.
    if (in.Has("totalpay"))
        session->SetScore(CurrentBoard(kTotalPayBoard, today), player->id, player->totalPay, call.now);
    session->Commit();
    return OkReply();
}

SeedResult Seed(ServerContext& server, std::int32_t count, std::uint32_t seed, Millis now) {
    static constexpr const char* kNames[] = {"小明", "阿花", "大壮", "糖糖", "老王", "星星", "木子", "橙子",
                                             "阿杰", "小鱼", "可乐", "青青", "豆豆", "飞飞", "团子", "果果"};
    // All draws come from this one generator in a fixed order, so the same seed repeats them.
    // Adding, removing or moving a draw changes the values after it, and another standard library
    // may map the generator's output differently.
    std::mt19937 random(seed);
    auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const DayNumber today = LocalDay(now, server.clock.UtcOffsetMinutes());
    const BoardKey best = CurrentBoard(kBestScoreBoard, today);
    const BoardKey weekly = CurrentBoard(kWeeklyBoard, today);
    const BoardKey pay = CurrentBoard(kTotalPayBoard, today);

    SeedResult result;
    auto session = server.storage.Begin(Storage::Access::kWrite);
    for (std::int32_t i = 0; i < count; ++i) {
        auto player = session->FindPlayer(session->CreatePlayer(now));
        if (!player) throw StorageError("seeded player not found");
        if (i == 0) result.first = player->id;
        result.last = player->id;
        // The upper bound 15 must match the 16 names. Only the id's last four digits are used:
        // player 12345 gets the suffix 2345.
        player->nickname = std::string(kNames[uniform(0, 15)]) + std::to_string(player->id % 10000);
        player->loginDay = uniform(1, 60);
        // Drawn up to loginDay, so the run of days never exceeds the days logged in.
        player->continuousLoginDay = uniform(1, player->loginDay);
        player->lastLoginDay = today - uniform(0, 3);
        player->videoNum = uniform(0, 300);
        player->totalCash = uniform(0, 3000);
        player->maxLevel = uniform(0, 200000);
        // About one player in four has withdrawn something, from 30 to 1500 in steps of 30; the
        // rest get no entry on the pay board below.
        player->totalPay = uniform(0, 3) == 0 ? uniform(1, 50) * 30 : 0;
        session->SavePlayer(*player);
        const int bestScore = uniform(100, 20000);
        // Spread over the past so equal scores have a defined order.
        const Millis reached = now - uniform(0, 6 * 86400) * Millis{1000};
        session->SetScore(best, player->id, bestScore, reached);
        // About one player in five gets no weekly entry, and a weekly score never exceeds the
        // player's best.
        if (uniform(0, 4) != 0) session->SetScore(weekly, player->id, uniform(1, bestScore), reached);
        if (player->totalPay > 0) session->SetScore(pay, player->id, player->totalPay, reached);
    }
    session->Commit();
    return result;
}

Json SeedPlayers(ActionCall& call) {
    MemberReader& in = call.members;
    const auto count = in.Int("count");
    if (count && (*count < 1 || *count > kMaxSeedPlayers))
        in.Fail("\"count\" must be 1 to " + std::to_string(kMaxSeedPlayers));
    const auto seed = in.Has("seed") ? in.Int("seed") : std::optional<std::int32_t>(1);
    if (!in.ok()) return BadRequest(in);
    // A negative seed wraps to a large unsigned one, -1 to 4294967295, and works like any other.
    const auto result = Seed(call.server, *count, static_cast<std::uint32_t>(*seed), call.now);
    Json reply = OkReply();
    reply["first"] = result.first;
    reply["last"] = result.last;
    return reply;
}

Json SettleWeek(ActionCall& call) {
    MemberReader& in = call.members;
    const DayNumber today = call.Today();
    // Seven days back falls in the previous week from any weekday.
    DayNumber day = today - 7;
    if (in.Has("week")) {
        if (const auto week = in.String("week")) {
            if (*week == "current")
                day = today;
            else if (*week == "previous")
                day = today - 7;
            else if (const auto parsed = ParseDay(*week))
                day = *parsed;
            else
                in.Fail("\"week\" must be \"current\", \"previous\" or a YYYY-MM-DD day of that week");
        }
    }
    if (!in.ok()) return BadRequest(in);
    const auto result = call.server.settlement.Settle(day, call.now);
    Json reply = OkReply();
    // Echoes the Monday of the chosen week, whichever day was sent: a Wednesday gives the date two
    // days earlier.
    reply["week"] = WeekPeriod(day);
    reply["recordDate"] = result.recordDate;
    reply["prizes"] = result.prizes;
    reply["alreadySettled"] = result.alreadySettled;
    return reply;
}

Json SetWithdrawStatus(ActionCall& call) {
    MemberReader& in = call.members;
    const auto orderId = in.Int64("orderid");
    const auto status = in.Int("status");
    if (!in.ok()) return BadRequest(in);
    auto session = call.server.storage.Begin(Storage::Access::kWrite);
    if (!session->SetWithdrawalStatus(*orderId, *status))
        return ErrorReply(ErrorCode::kBadRequest, "no withdrawal " + std::to_string(*orderId));
    session->Commit();
    return OkReply();
}

}  // namespace devserver
