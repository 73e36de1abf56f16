// Leaderboard pages, the caller's own entry and the generated avatars.
#include <SDL.h>
#include <SDL_image.h>

#include "tests/devserver/DevServerFixture.h"

namespace devserver::testing {
namespace {

class RankTest : public DevServerTest {
  protected:
    // info is itself JSON text inside a string, here asking for both optional columns. Begin is
    // the 1-based rank of the first entry wanted.
    Json Page(std::int32_t caller, const char* board, int begin, int length) {
        return Call("rankGet", caller,
                    {{"rankName", board},
                     {"info", R"(["nickname","avatarurl"])"},
                     {"beginIndex", begin},
                     {"length", length}});
    }
    // rankInfo is also sent as JSON text, hence PrintJson. A failing ASSERT leaves only this
    // helper, so the calling test runs on after it.
    void Upload(std::int32_t id, const char* board, int value) {
        ASSERT_EQ(Call("updatePlayerData", id, {{"rankInfo", PrintJson(Json{{board, value}})}})["ec"], 0);
    }
};

// Collects the whole board page by page, then compares the caller's place found in it with the
// place the server reports in mine.
TEST_F(RankTest, PagesFollowTheOrderAndMineIsTheCallersPlace) {
    Admin({{"action", "seedPlayers"}, {"count", 130}, {"seed", 7}});
    const auto me = NewPlayer();
    Upload(me, "bestScore", 9000);

    std::vector<Json> all;
    // Begin takes the values 1, 51 and 101, giving 50 + 50 + 31 entries: the 130 seeded players
    // and the caller.
    for (int begin = 1; begin <= 131; begin += 50) {
        const Json reply = Page(me, "bestScore", begin, 50);
        ASSERT_EQ(reply["ec"], 0);
        EXPECT_EQ(reply["rankName"], "bestScore");
        for (const auto& entry : reply["data"]) all.push_back(entry);
    }
    ASSERT_EQ(all.size(), 131u);
    int myPlace = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The index has to run on across page borders, so an entry skipped or repeated between two
        // pages shows up here.
        EXPECT_EQ(all[i]["rankIndex"], static_cast<int>(i + 1));
        if (i > 0) {
            EXPECT_GE(all[i - 1]["value"].get<int>(), all[i]["value"].get<int>());
        }
        if (all[i]["playerid"] == me) myPlace = static_cast<int>(i + 1);
    }
    // The page holds a single entry, yet mine must still give the caller's place on the whole
    // board.
    const Json mine = Page(me, "bestScore", 1, 1)["mine"];
    EXPECT_EQ(mine["rankIndex"], myPlace);
    EXPECT_EQ(mine["value"], 9000);
    EXPECT_EQ(mine["playerid"], me);

    // Past the end, a page is empty; a long page is cut to the longest allowed.
    EXPECT_TRUE(Page(me, "bestScore", 132, 50)["data"].empty());
    // The board has 131 entries, so 100 is the limit at work and not the end of the data.
    EXPECT_EQ(Page(me, "bestScore", 1, 100000)["data"].size(), 100u);
}

TEST_F(RankTest, EqualScoresRankByWhoReachedThemFirst) {
    const auto early = NewPlayer(), late = NewPlayer(), higher = NewPlayer();
    Upload(early, "weeklyBestScore", 500);
    // Gives the two equal scores different times. The day must stay within the same week, because
    // a new week starts with an empty weekly board.
    AdvanceDays(1);
    Upload(late, "weeklyBestScore", 500);
    Upload(higher, "weeklyBestScore", 501);
    const Json data = Page(early, "weeklyBestScore", 1, 10)["data"];
    ASSERT_EQ(data.size(), 3u);
    // The player with 501 uploaded last and still leads: the score is compared first, and time
    // only settles a tie.
    EXPECT_EQ(data[0]["playerid"], higher);
    EXPECT_EQ(data[1]["playerid"], early);
    EXPECT_EQ(data[2]["playerid"], late);
    // Raising the score moves the entry; the page follows at once.
    Upload(late, "weeklyBestScore", 502);
    EXPECT_EQ(Page(early, "weeklyBestScore", 1, 1)["data"][0]["playerid"], late);
    // The order is now 502, 501, 500, which leaves the first player third.
    EXPECT_EQ(Page(early, "weeklyBestScore", 1, 1)["mine"]["rankIndex"], 3);
}

// Asks for the same page after each kind of change, so a page kept from an earlier request without
// being renewed would fail.
TEST_F(RankTest, ARepeatedPageShowsEveryChangeAtOnce) {
    const auto a = NewPlayer(), b = NewPlayer();
    Upload(a, "bestScore", 300);
    Upload(b, "bestScore", 200);
    // Requests the identical page each time and reduces it to nicknames in rank order, with "-"
    // for a null one.
    auto names = [&] {
        std::vector<std::string> list;
        const Json page = Page(a, "bestScore", 1, 50);
        for (const auto& entry : page["data"])
            list.push_back(entry["nickname"].is_null() ? "-" : entry["nickname"].get<std::string>());
        return list;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"-", "-"}));
    Call("updatePlayerData", b, {{"info", PrintJson(Json{{"nickname", "乙"}})}});
    EXPECT_EQ(names(), (std::vector<std::string>{"-", "乙"}));
    // 400 passes the other player's 300, so the two entries swap places.
    Upload(b, "bestScore", 400);
    EXPECT_EQ(names(), (std::vector<std::string>{"乙", "-"}));
    // The name is set through the admin action this time, which must show up on the page just as a
    // player's own update does.
    Admin({{"action", "setPlayer"}, {"playerid", a}, {"nickname", "甲"}});
    EXPECT_EQ(names(), (std::vector<std::string>{"乙", "甲"}));
    Call("updatePlayerData", a, {{"info", PrintJson(Json{{"avatarurl", "http://img/a.png"}})}});
    // Index 1 is the player with 300, still second behind 400.
    EXPECT_EQ(Page(a, "bestScore", 1, 50)["data"][1]["avatarurl"], "http://img/a.png");
    // Uploads that change neither order nor names leave the page as it was.
    Call("updatePlayerData", a, {{"info", PrintJson(Json{{"totalcash", 5}})}});
    EXPECT_EQ(names(), (std::vector<std::string>{"乙", "甲"}));
}

TEST_F(RankTest, OwnEntryOnlyAndUnrankedPlayers) {
    // Fills the boards, so that the caller's zeros below mean "not ranked" and not "empty board".
    Admin({{"action", "seedPlayers"}, {"count", 5}});
    const auto me = NewPlayer();
    // Without a page the reply carries the caller's entry only.
    const Json onlyMe =
        Call("rankGet", me, {{"rankName", "weeklyBestScore"}, {"info", R"(["nickname","avatarurl"])"}});
    EXPECT_TRUE(onlyMe["data"].empty());
    // Not ranked: rank and value 0, and no nickname yet (the client names it after the id).
    const Json mine = onlyMe["mine"];
    EXPECT_EQ(mine["rankIndex"], 0);
    EXPECT_EQ(mine["value"], 0);
    EXPECT_TRUE(mine["nickname"].is_null());
    // Checks the order of the members in the reply. This relies on Json keeping them as they came;
    // a type that sorts its keys would put avatarurl first.
    std::vector<std::string> order;
    for (const auto& [key, value] : mine.items()) order.push_back(key);
    EXPECT_EQ(order, (std::vector<std::string>{"playerid", "nickname", "avatarurl", "rankIndex", "value"}));

    // Before login there is no own entry; a page still comes.
    const Json anonymous = Page(0, "bestScore", 1, 50);
    EXPECT_TRUE(anonymous["mine"].is_null());
    // Five and not six, because the new player never uploaded a bestScore.
    EXPECT_EQ(anonymous["data"].size(), 5u);

    const Json plain =
        Call("rankGet", me, {{"rankName", "bestScore"}, {"info", "[]"}, {"beginIndex", 1}, {"length", 2}});
    // With an empty info list the optional columns are left out entirely rather than sent as null.
    EXPECT_FALSE(plain["data"][0].contains("nickname"));
    EXPECT_FALSE(plain["data"][0].contains("avatarurl"));

    // The three refusals are an unknown board, a beginIndex of 0 where ranks start at 1, and a
    // request without info.
    EXPECT_EQ(Call("rankGet", me, {{"rankName", "coins"}, {"info", "[]"}})["ec"], 1);
    EXPECT_EQ(Call("rankGet", me, {{"rankName", "bestScore"}, {"info", "[]"}, {"beginIndex", 0}})["ec"], 1);
    EXPECT_EQ(Call("rankGet", me, {{"rankName", "bestScore"}})["ec"], 1);
}

TEST_F(RankTest, EntriesWithoutAvatarPointAtDecodableGeneratedImages) {
    const auto me = NewPlayer();
    Upload(me, "bestScore", 10);
    const std::string url = Page(me, "bestScore", 1, 1)["data"][0]["avatarurl"];
    const std::string prefix = "http://127.0.0.1:" + std::to_string(server_->port()) + "/avatar/";
    // rfind with position 0 can match only at the start, which makes this a prefix check.
    ASSERT_EQ(url.rfind(prefix, 0), 0u) << url;

    // client_ already knows the host, so only the path part of the URL is requested.
    const auto result = client_->Get(url.substr(url.find("/avatar/")));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "image/png");
    // SDL reads straight from the response body without copying it, so result must outlive the
    // decoding. The 1 passed to IMG_Load_RW makes it close the stream, while the surface remains
    // for the test to free.
    SDL_RWops* bytes = SDL_RWFromConstMem(result->body.data(), static_cast<int>(result->body.size()));
    SDL_Surface* image = IMG_Load_RW(bytes, 1);
    ASSERT_NE(image, nullptr) << IMG_GetError();
    EXPECT_EQ(image->w, AvatarImages::kSize);
    EXPECT_EQ(image->h, AvatarImages::kSize);
    SDL_FreeSurface(image);

    // A player's own avatar URL is handed out as it was uploaded.
    Call("updatePlayerData", me, {{"info", PrintJson(Json{{"avatarurl", "https://img.example/me.png"}})}});
    EXPECT_EQ(Page(me, "bestScore", 1, 1)["data"][0]["avatarurl"], "https://img.example/me.png");
}

}  // namespace
}  // namespace devserver::testing
