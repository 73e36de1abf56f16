// The envelope every request shares, the "Date" header and the HTTP layer's own errors.
#include <regex>

#include "tests/devserver/DevServerFixture.h"

namespace devserver::testing {
namespace {

using EnvelopeTest = DevServerTest;

// Each body is posted to "/" and must come back as HTTP 200 with ec and msg, since the server
// reports a bad envelope inside the JSON and not through the status. The player created first is
// the target of the getPlayerData, updatePlayerData and withdraw rows, and is read back at the end
// to show that no rejected update got through.
TEST_F(EnvelopeTest, MalformedBodiesGetErrorRepliesAndChangeNothing) {
    const auto player = NewPlayer();
    // Spliced into the rows so that a body is complete apart from the one fault it is about. Rows
    // that leave out one of these three members spell the rest out themselves.
    const std::string common = R"("packagename":"p","version":100,"channel":"c")";
    const std::string id = std::to_string(player);
    struct Case {
        const char* what;
        std::string body;
        int ec;
    };
    // The unknown action is the only row expecting ec 2, because its envelope is well formed and
    // only the name fails to resolve; the rest expect 1. The number 4294967296 is 2^32, one more
    // than 32 unsigned bits can hold. The info member has to be a string holding JSON text, hence
    // the escaped quotes, and a real nested array is refused.
    const Case cases[] = {
        {"empty body", "", 1},
        {"plain text", "hello", 1},
        {"truncated JSON", R"({"action":"login")", 1},
        {"JSON array", R"([{"action":"login"}])", 1},
        {"JSON string", R"("login")", 1},
        {"no action", R"({"playerid":1,)" + common + "}", 1},
        {"no playerid", R"({"action":"login",)" + common + "}", 1},
        {"no packagename", R"({"action":"login","playerid":0,"version":1,"channel":"c"})", 1},
        {"no version", R"({"action":"login","playerid":0,"packagename":"p","channel":"c"})", 1},
        {"no channel", R"({"action":"login","playerid":0,"packagename":"p","version":1})", 1},
        {"playerid as text", R"({"action":"login","playerid":"1",)" + common + "}", 1},
        {"playerid with a fraction", R"({"action":"login","playerid":1.5,)" + common + "}", 1},
        {"playerid past 32 bits", R"({"action":"login","playerid":4294967296,)" + common + "}", 1},
        {"negative playerid", R"({"action":"login","playerid":-1,)" + common + "}", 1},
        {"action as number", R"({"action":7,"playerid":0,)" + common + "}", 1},
        {"unknown action", R"({"action":"dropTables","playerid":0,)" + common + "}", 2},
        {"info that is not JSON text",
         R"({"action":"getPlayerData","playerid":)" + id + "," + common + R"(,"info":"[nick"})", 1},
        {"info as a nested array",
         R"({"action":"getPlayerData","playerid":)" + id + "," + common + R"(,"info":["nickname"]})", 1},
        {"totalcash as text",
         R"({"action":"updatePlayerData","playerid":)" + id + "," + common +
             R"(,"info":"{\"totalcash\":\"900\"}"})",
         1},
        {"negative balance",
         R"({"action":"updatePlayerData","playerid":)" + id + "," + common +
             R"(,"info":"{\"totalcash\":-5}"})",
         1},
        {"degree missing",
         R"({"action":"withdraw","playerid":)" + id + "," + common + R"(,"openid":"o","type":"cash"})", 1},
        {"nesting too deep", std::string(200, '[') + std::string(200, ']'), 1},
    };
    for (const auto& c : cases) {
        const auto result = Post("/", c.body);
        // Stops here when the request itself failed, because the lines below dereference the
        // result.
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, 200) << c.what;
        const Json reply = Parse(result->body);
        // The default of 0 means success, so a reply without ec fails the comparison too: no row
        // expects 0.
        EXPECT_EQ(reply.value("ec", 0), c.ec) << c.what << ": " << result->body;
        EXPECT_TRUE(reply.contains("msg")) << c.what;
    }
    const Json data = PlayerData(player, {"totalcash", "loginday"});
    // Two rows tried to store "900" and -5 as totalcash for this player, so a balance of 0 shows
    // that neither was written.
    EXPECT_EQ(data["totalcash"], 0);
    EXPECT_EQ(data["loginday"], 1);
}

TEST_F(EnvelopeTest, OversizedBodyIsRefusedBeforeParsing) {
    // The padding alone is kMaxBodyBytes long, so the JSON around it pushes the body over the
    // limit whatever that constant is.
    const std::string body =
        R"({"action":"login","playerid":0,"pad":")" + std::string(HttpFrontend::kMaxBodyBytes, 'x') + R"("})";
    const auto result = Post("/", body);
    ASSERT_TRUE(result);
    // An incomplete envelope gets ec 1 as well, and this body lacks members too, so only the 413
    // shows that the size check answered.
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(Parse(result->body).value("ec", 0), 1);
    EXPECT_TRUE(result->has_header("Date"));
}

TEST_F(EnvelopeTest, EveryReplyCarriesTheServerClockAsImfFixdate) {
    // regex_match has to cover the whole header, so extra text before or after the date fails. The
    // pattern does not tie the weekday to the date; the exact comparison in the loop does.
    const std::regex imfFixdate(
        R"((Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d{2}:\d{2}:\d{2} GMT)");
    // The trailing Z gives the time in UTC, which is why the header shows the same hour. The loop
    // expects one exact second from six requests, so the clock must stand still between them.
    SetClock("2026-12-17T06:55:00Z");
    std::vector<httplib::Result> replies;
    // The six requests cover a plain GET, an avatar, a missing avatar, an incomplete envelope, a
    // body that is not JSON and a PUT, so success and error replies are both held to the same
    // header.
    replies.push_back(client_->Get("/"));
    replies.push_back(client_->Get("/avatar/1.png"));
    replies.push_back(client_->Get("/avatar/999.png"));
    replies.push_back(Post("/", R"({"action":"login"})"));
    replies.push_back(Post("/api/game", "not json"));
    replies.push_back(client_->Put("/", "x", "text/plain"));
    for (const auto& result : replies) {
        ASSERT_TRUE(result);
        const std::string date = result->get_header_value("Date");
        EXPECT_TRUE(std::regex_match(date, imfFixdate)) << result->status << " " << date;
        EXPECT_EQ(date, "Thu, 17 Dec 2026 06:55:00 GMT") << result->status;
    }
    // The indexes follow the order of the push_back calls above: 0 is the root page and 2 the
    // missing avatar. A request inserted before them shifts both.
    EXPECT_EQ(replies[0]->status, 200);
    EXPECT_EQ(replies[2]->status, 404);
}

TEST_F(EnvelopeTest, GameActionsAnswerOnAnyPathAndCustomDataComesFromTheConfiguration) {
    // The same request goes to two different paths, and equal replies show that the path plays no
    // part in choosing the action.
    const auto onRoot = Parse(Post("/", PrintJson(Json{{"action", "getLate"},
                                                       {"playerid", 0},
                                                       {"packagename", "p"},
                                                       {"version", 1},
                                                       {"channel", "c"}}))
                                  ->body);
    const auto onPath = Parse(Post("/game/api", PrintJson(Json{{"action", "getLate"},
                                                               {"playerid", 0},
                                                               {"packagename", "p"},
                                                               {"version", 1},
                                                               {"channel", "c"}}))
                                  ->body);
    EXPECT_EQ(onRoot, onPath);
    // These are the values served while no customData is configured; after the restart below, late
    // becomes 3.
    EXPECT_EQ(onRoot, Parse(R"({"ec":0,"late":0,"realname":0})"));

    // Starts the server with another configuration. customData is keyed by action name, and the
    // members under a name appear in that action's reply.
    Start(
        R"({"customData": {"getAdId": {"adid": {"banner": "b-1", "video": "v-2"}}, "getLate": {"late": 3}}})");
    const Json adId = Call("getAdId", 0);
    EXPECT_EQ(adId["adid"]["video"], "v-2");
    EXPECT_EQ(Call("getLate", 0)["late"], 3);
    // getGameConfig has no entry in customData here, so it still answers with its usual settings.
    const Json config = Call("getGameConfig", 0);
    EXPECT_EQ(config["ec"], 0);
    EXPECT_EQ(config["gameConfig"]["reliveMax"], 2);
    EXPECT_TRUE(config["gameConfig"]["redConfig"]["startRedAmountConfigs"].is_array());
}

TEST_F(EnvelopeTest, AdminActionsNeedAKnownActionAndValidMembers) {
    // The bodies cover an unknown action, a time that does not parse, a count of 0, a setPlayer
    // call for id 5, a week that is neither "current" nor a date, and an array in place of an
    // object.
    for (const char* body :
         {R"({"action":"nope"})", R"({"action":"setClock","now":"tomorrow"})",
          R"({"action":"seedPlayers","count":0})", R"({"action":"setPlayer","playerid":5})",
          R"({"action":"settle","week":"last"})", "[]"}) {
        const auto result = Post("/admin", body);
        ASSERT_TRUE(result);
        // Only a non-zero ec is required, not a particular one. A reply without ec yields the
        // default 0 and fails.
        EXPECT_NE(Parse(result->body).value("ec", 0), 0) << body;
    }
}

TEST(AdminAccessTest, OnlyLoopbackPeersMayUseAdminActions) {
    EXPECT_TRUE(IsLoopbackAddress("127.0.0.1"));
    EXPECT_TRUE(IsLoopbackAddress("127.10.0.3"));
    EXPECT_TRUE(IsLoopbackAddress("::1"));
    EXPECT_TRUE(IsLoopbackAddress("::ffff:127.0.0.1"));
    EXPECT_FALSE(IsLoopbackAddress("10.0.0.1"));
    EXPECT_FALSE(IsLoopbackAddress("128.0.0.1"));
    EXPECT_FALSE(IsLoopbackAddress("::ffff:10.1.2.3"));
    EXPECT_FALSE(IsLoopbackAddress(""));
}

}  // namespace
}  // namespace devserver::testing
