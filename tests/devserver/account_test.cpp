// Login, WeChat binding, player data and uploads.
#include "tests/devserver/DevServerFixture.h"

namespace devserver::testing {
namespace {

using AccountTest = DevServerTest;

// Login has three cases: id 0 creates an account, a known id returns to it, and an unknown id is
// treated like 0.
TEST_F(AccountTest, LoginGivesNewIdsAndKeepsKnownOnes) {
    const Json first = Call("login", 0);
    EXPECT_EQ(first["ec"], 0);
    EXPECT_EQ(first["isNew"], 1);
    const auto id = first["playerid"].get<int>();
    EXPECT_GT(id, 0);
    const auto second = NewPlayer();
    EXPECT_NE(second, id);

    const Json again = Call("login", id);
    EXPECT_EQ(again["playerid"], id);
    EXPECT_EQ(again["isNew"], 0);
    // An id this server never gave out gets a fresh account, not the asked-for id.
    const Json stranger = Call("login", 777);
    EXPECT_EQ(stranger["isNew"], 1);
    EXPECT_NE(stranger["playerid"], 777);
}

// `loginday` counts the different days with a login, while `continuousloginday` counts the
// unbroken run ending today. Days change at midnight in the server's UTC+8 offset, not 24 hours
// after the last login.
TEST_F(AccountTest, LoginDaysCountCalendarDaysOfTheServerClock) {
    const auto id = NewPlayer();  // Wednesday 12:00
    struct Step {
        const char* localTime;
        int loginDay, continuous;
    };
    // The rows share one account and must stay in time order, since each builds on the one before.
    // After the 18th, the 19th and 20th are missed: on the 21st the total still rises from 3 to 4,
    // but the run starts again at 1.
    const Step steps[] = {
        {"2026-12-16T23:59:59", 1, 1},  // same day
        {"2026-12-17T00:00:00", 2, 2},  // midnight starts the next day
        {"2026-12-17T18:00:00", 2, 2}, {"2026-12-18T09:00:00", 3, 3},
        {"2026-12-21T09:00:00", 4, 1},  // two days missed
        {"2026-12-22T00:30:00", 5, 2},
    };
    for (const auto& step : steps) {
        SetClock(step.localTime);
        const Json reply = Call("login", id);
        EXPECT_EQ(reply["loginday"], step.loginDay) << step.localTime;
        EXPECT_EQ(reply["continuousloginday"], step.continuous) << step.localTime;
    }
    // Reading the data is not a login, so the counters still match the last row.
    const Json data = PlayerData(id, {"loginday", "continuousloginday"});
    EXPECT_EQ(data["loginday"], 5);
    EXPECT_EQ(data["continuousloginday"], 2);
}

// An openid belongs to one account at most. When it is taken, the reply still has `ec` 0 and names
// the owner in `oldPlayerid`, so a client must look at that member and not only at `ec`.
TEST_F(AccountTest, BindingAnOpenidOwnedByAnotherAccountReturnsThatAccount) {
    const auto owner = BoundPlayer("wx-owner");
    const auto fresh = NewPlayer();

    const Json reply = Call("bindWxOpenid", fresh, {{"openid", "wx-owner"}});
    EXPECT_EQ(reply["ec"], 0);
    EXPECT_EQ(reply["oldPlayerid"], owner);
    EXPECT_EQ(PlayerData(fresh, {"openid"})["openid"], "");  // the new account stays unbound

    // Binding again to the own openid is fine and says nothing of old accounts.
    const Json same = Call("bindWxOpenid", owner, {{"openid", "wx-owner"}});
    EXPECT_EQ(same["ec"], 0);
    EXPECT_FALSE(same.contains("oldPlayerid"));

    // A bound account does not move to another WeChat account.
    const Json other = Call("bindWxOpenid", owner, {{"openid", "wx-other"}});
    // Only a non-zero code is required here; the check below matters more, as it shows that the
    // first binding is kept.
    EXPECT_NE(other["ec"], 0);
    EXPECT_EQ(PlayerData(owner, {"openid"})["openid"], "wx-owner");

    // The codes tell the causes apart: 1 is a bad request, here an empty openid, and 3 is a player
    // id the server doesn't know.
    EXPECT_EQ(Call("bindWxOpenid", fresh, {{"openid", ""}})["ec"], 1);
    EXPECT_EQ(Call("bindWxOpenid", 424242, {{"openid", "wx-x"}})["ec"], 3);
}

TEST_F(AccountTest, PlayerDataAnswersTheAskedKeysOnly) {
    const auto id = NewPlayer();
    // Fourteen keys, thirteen of them known. Names are case-sensitive: `totalpay` and `totalPay`
    // are two separate members, and both must be answered.
    const Json all = {"nickname",           "avatarurl", "totalcash",        "videonum", "loginday",
                      "continuousloginday", "totalpay",  "withdrawalrecord", "maxlevel", "openid",
                      "weeklyBestScore",    "bestScore", "totalPay",         "noSuchKey"};
    const Json data = PlayerData(id, all);
    // An unknown key is left out of the reply without an error, which gives 14 - 1 = 13 members.
    EXPECT_EQ(data.size(), all.size() - 1);
    EXPECT_FALSE(data.contains("noSuchKey"));
    // The record has one entry per configured withdraw tier, even for a player who has never
    // withdrawn.
    EXPECT_EQ(data["withdrawalrecord"]["cash"].size(), server_->config().withdrawTiers.size());
    // An empty key list means nothing is asked for, not everything.
    EXPECT_EQ(PlayerData(id, Json::array()), Json::object());
    EXPECT_EQ(Call("getPlayerData", 999, {{"info", "[]"}})["ec"], 3);
}

TEST_F(AccountTest, UploadsSetTheAccountAndRaiseBestScores) {
    const auto id = NewPlayer();
    // Wraps the object as JSON text in the named member, the form the server expects for both
    // `info` and `rankInfo`.
    auto upload = [&](const char* member, const Json& object) {
        return Call("updatePlayerData", id, {{member, PrintJson(object)}});
    };
    EXPECT_EQ(upload("info", {{"totalcash", 135}})["ec"], 0);
    EXPECT_EQ(
        upload("info", {{"maxlevel", 4200}, {"nickname", "方块达人"}, {"avatarurl", "http://a/b.png"}})["ec"],
        0);
    // Scores only go up: after 1200, an upload of 800 is accepted with `ec` 0 but changes nothing.
    // The weekly score is uploaded alone to show that it leaves the all-time best as it is.
    EXPECT_EQ(upload("rankInfo", {{"bestScore", 1200}})["ec"], 0);
    EXPECT_EQ(upload("rankInfo", {{"bestScore", 800}})["ec"], 0);  // lower: the best stays
    EXPECT_EQ(upload("rankInfo", {{"weeklyBestScore", 900}})["ec"], 0);
    // The event carries no number; each request adds one, so two of them give the `videonum` of 2
    // expected below.
    EXPECT_EQ(Call("updatePlayerData", id, {{"event", "videonum"}})["ec"], 0);
    EXPECT_EQ(Call("updatePlayerData", id, {{"event", "videonum"}})["ec"], 0);
    const Json ignored = upload("info", {{"favouriteColour", "blue"}});
    EXPECT_EQ(ignored["ec"], 0);
    // An unknown member doesn't fail the upload. It is listed in `ignored`, so a misspelt name can
    // be noticed.
    EXPECT_EQ(ignored["ignored"], Json::array({"favouriteColour"}));

    const Json data = PlayerData(
        id, {"totalcash", "maxlevel", "nickname", "avatarurl", "bestScore", "weeklyBestScore", "videonum"});
    // Comparing whole objects also proves that the second `info` upload kept the `totalcash` of
    // the first, because members that are not sent stay unchanged.
    EXPECT_EQ(data,
              Parse(R"({"totalcash":135,"maxlevel":4200,"nickname":"方块达人","avatarurl":"http://a/b.png",
                              "bestScore":1200,"weeklyBestScore":900,"videonum":2})"));

    // The weekly best belongs to its week; the all-time best stays.
    AdvanceDays(7);
    // Seven days on from Wednesday the 16th is the 23rd, in the next Monday-based week. The weekly
    // best reads as 0 there without a new upload having replaced it.
    const Json nextWeek = PlayerData(id, {"bestScore", "weeklyBestScore"});
    EXPECT_EQ(nextWeek["bestScore"], 1200);
    EXPECT_EQ(nextWeek["weeklyBestScore"], 0);
}

// Every part of a request must be checked before the first write. Storing members as they are read
// would leave the valid `totalcash` of 500 behind when `maxlevel` turns out to be text.
TEST_F(AccountTest, ARefusedUploadWritesNothing) {
    const auto id = NewPlayer();
    // A valid member next to a wrong one: the request is refused as a whole.
    const Json reply = Call("updatePlayerData", id,
                            {{"info", PrintJson(Json{{"totalcash", 500}, {"maxlevel", "lots"}})},
                             {"rankInfo", PrintJson(Json{{"bestScore", 100}})}});
    EXPECT_EQ(reply["ec"], 1);
    // An unknown event, a request with nothing to update and a nickname of 400 characters are all
    // bad requests with code 1. The event for player 31337 is valid in itself, so only the id can
    // cause its code 3.
    EXPECT_EQ(Call("updatePlayerData", id, {{"event", "clicks"}})["ec"], 1);
    EXPECT_EQ(Call("updatePlayerData", id)["ec"], 1);
    EXPECT_EQ(
        Call("updatePlayerData", id, {{"info", PrintJson(Json{{"nickname", std::string(400, 'n')}})}})["ec"],
        1);
    EXPECT_EQ(Call("updatePlayerData", 31337, {{"event", "videonum"}})["ec"], 3);
    // All members still have the values of a new account, including those whose uploads were
    // valid.
    const Json data = PlayerData(id, {"totalcash", "maxlevel", "bestScore", "videonum", "nickname"});
    EXPECT_EQ(data, Parse(R"({"totalcash":0,"maxlevel":0,"bestScore":0,"videonum":0,"nickname":""})"));
}

TEST_F(AccountTest, AccountsSurviveARestart) {
    const auto id = BoundPlayer("wx-keep");
    Call("updatePlayerData", id, {{"info", PrintJson(Json{{"totalcash", 321}})}});
    Call("updatePlayerData", id, {{"rankInfo", PrintJson(Json{{"bestScore", 4321}})}});
    // Closes the running server and opens a new one on the same file, so what is read below can
    // only come from the database.
    Start();
    const Json data = PlayerData(id, {"totalcash", "openid", "bestScore", "loginday"});
    EXPECT_EQ(data, Parse(R"({"totalcash":321,"openid":"wx-keep","bestScore":4321,"loginday":1})"));
    // The ranking must also be there after the restart. The only player with a score is at rank 1,
    // so ranks count from 1, not 0.
    const Json rank = Call("rankGet", id, {{"rankName", "bestScore"}, {"info", "[]"}});
    EXPECT_EQ(rank["mine"]["rankIndex"], 1);
    EXPECT_EQ(rank["mine"]["value"], 4321);
}

}  // namespace
}  // namespace devserver::testing
