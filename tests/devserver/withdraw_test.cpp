// Withdrawal tiers, every refusal the server enforces, and the records.
#include <atomic>
#include <thread>

#include "tests/devserver/DevServerFixture.h"

namespace devserver::testing {
namespace {

// Tier 1: once, no conditions. Tier 2: twice, with every limit. Tier 3: unlimited count, capped amount.
constexpr const char* kTiers = R"({"withdrawTiers": [
  {"cash": 30, "countLimit": 1},
  {"cash": 100, "loginDayLimit": 3, "videoNumLimit": 10, "levelLimit": 2000, "countLimit": 2},
  {"cash": 50, "amountLimit": 120}
]})";

// Each test runs against a server started with kTiers. Replies carry the result in "ec": 0 for
// success, 4 for a refused withdrawal whose reason is the string "status", and other codes for
// requests that name a bad tier, type or player.
class WithdrawTest : public DevServerTest {
  protected:
    void SetUp() override { Start(kTiers); }

    // A bound player who meets every limit of tier 2 with `cash` fen.
    std::int32_t ReadyPlayer(const std::string& openid, int cash = 1000) {
        const auto id = BoundPlayer(openid);
        // Login days, videos and level sit exactly on the limits of tier 2, so lowering one of
        // them by a single step is enough to be refused.
        Admin({{"action", "setPlayer"},
               {"playerid", id},
               {"loginday", 3},
               {"videonum", 10},
               {"maxlevel", 2000},
               {"totalcash", cash}});
        return id;
    }
    // Returns the whole reply without checking it, so callers can test refusals as well as
    // payouts. The degree is the tier's position, counted from 1.
    Json Withdraw(std::int32_t id, const std::string& openid, int degree) {
        return Call("withdraw", id, {{"openid", openid}, {"degree", degree}, {"type", "cash"}});
    }
};

TEST_F(WithdrawTest, TiersComeInOrderWithTheirPositionsAsIds) {
    const Json config = Call("getWithdrawConfig", 0)["withdrawConfig"];
    ASSERT_EQ(config.size(), 3u);
    std::vector<std::string> keys;
    // Keys are gathered in iteration order, so the vector comparison checks the order of the tiers
    // as well as their names.
    for (const auto& [key, value] : config.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3"}));
    // Tier 2 sets no amountLimit, and the reply shows the absent limit as 0.
    EXPECT_EQ(config["2"], Parse(R"({"cash":100,"logindaylimit":3,"videonumlimit":10,"levellimit":2000,
                                     "countlimit":2,"amountlimit":0})"));
}

// Each row breaks one rule and meets the rest, so the status names the rule that refused.
TEST_F(WithdrawTest, EachLimitRefusesWithItsCode) {
    struct Case {
        const char* what;
        Json change;  // applied with setPlayer to a ready player
        int degree;
        int earlier;  // withdrawals of `degree` made before
        const char* status;
    };
    // For the amount cap, two earlier payments of 50 make 100, and a third would reach 150, over
    // the cap of 120. The balance row has 99 fen against a tier of 100.
    const Case cases[] = {
        {"count used up", Json::object(), 1, 1, "-1"}, {"login days", {{"loginday", 2}}, 2, 0, "-2"},
        {"videos", {{"videonum", 9}}, 2, 0, "-3"},     {"level", {{"maxlevel", 1999}}, 2, 0, "-4"},
        {"balance", {{"totalcash", 99}}, 2, 0, "-5"},  {"amount cap", Json::object(), 3, 2, "-6"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // An openid can be bound to one account only, so each case needs its own.
        const std::string openid = "wx-limit-" + std::to_string(n++);
        const auto id = ReadyPlayer(openid);
        // The earlier withdrawals must succeed, or the refusal that follows would not come from
        // the limit under test.
        for (int i = 0; i < c.earlier; ++i) ASSERT_EQ(Withdraw(id, openid, c.degree)["ec"], 0) << c.what;
        Json change = c.change;
        change["action"] = "setPlayer";
        change["playerid"] = id;
        Admin(change);
        // Taken after the admin change, so any difference later could come only from the refused
        // withdrawal.
        const auto before = PlayerData(id, {"totalcash", "totalpay"});

        const Json reply = Withdraw(id, openid, c.degree);
        EXPECT_EQ(reply["ec"], 4) << c.what;
        EXPECT_EQ(reply["status"], c.status) << c.what;
        EXPECT_EQ(PlayerData(id, {"totalcash", "totalpay"}), before) << c.what;
    }
}

// Tier 2 and then tier 1 are paid from 250 fen: 250 - 100 = 150, then 150 - 30 = 120, with 130
// paid in all.
TEST_F(WithdrawTest, AWithdrawalPaysOutRecordsAndRanks) {
    const auto id = ReadyPlayer("wx-pay", 250);
    const Json reply = Withdraw(id, "wx-pay", 2);
    ASSERT_EQ(reply["ec"], 0) << PrintJson(reply);
    EXPECT_EQ(reply["totalcash"], 150);
    EXPECT_EQ(reply["totalpay"], 100);
    EXPECT_EQ(Withdraw(id, "wx-pay", 1)["totalcash"], 120);

    const Json data = PlayerData(id, {"totalcash", "totalpay", "totalPay", "withdrawalrecord"});
    EXPECT_EQ(data["totalcash"], 120);
    EXPECT_EQ(data["totalPay"], 130);
    // Tier 1 (once) is used up; tier 2 has one of two withdrawals left; tier 3 has no count.
    EXPECT_EQ(data["withdrawalrecord"]["cash"], Json::array({1, 0, 0}));

    const Json records = Call("withdrawRecord", id)["data"];
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["degree"], 1);  // newest first
    EXPECT_EQ(records[0]["cash"], 30);
    EXPECT_EQ(records[1]["cash"], 100);
    EXPECT_EQ(records[1]["status"], 4);
    // An exact time can be expected only because the server under test does not run on the real
    // clock.
    EXPECT_EQ(records[1]["insertTime"], "2026-12-16 12:00:00");

    const Json rank = Call("rankGet", id, {{"rankName", "totalPay"}, {"info", "[]"}});
    // The total paid out is also the player's score on the totalPay board, so a withdrawal has to
    // update both.
    EXPECT_EQ(rank["mine"]["value"], 130);
    EXPECT_EQ(rank["mine"]["rankIndex"], 1);

    Admin({{"action", "setWithdrawStatus"}, {"orderid", records[0]["orderid"]}, {"status", 5}});
    // The list is fetched again because records is a copy made before the status changed.
    EXPECT_EQ(Call("withdrawRecord", id)["data"][0]["status"], 5);
}

TEST_F(WithdrawTest, MoneyGoesOnlyToTheBoundWechatAccount) {
    // Tier 1 has no conditions and the cash is ample, so the missing binding is the one thing left
    // to refuse.
    const auto unbound = NewPlayer();
    Admin({{"action", "setPlayer"}, {"playerid", unbound}, {"totalcash", 500}});
    EXPECT_EQ(Withdraw(unbound, "wx-anyone", 1)["status"], "-7");
    const auto bound = ReadyPlayer("wx-mine");
    EXPECT_EQ(Withdraw(bound, "wx-not-mine", 1)["status"], "-7");
    EXPECT_EQ(Withdraw(bound, "wx-mine", 9)["ec"], 1);  // no such tier
    EXPECT_EQ(Call("withdraw", bound, {{"openid", "wx-mine"}, {"degree", 1}, {"type", "coins"}})["ec"], 1);
    EXPECT_EQ(Withdraw(4040404, "wx-mine", 1)["ec"], 3);
    // None of the refused calls may have taken cash: the balance is still the starting 1000.
    EXPECT_EQ(PlayerData(bound, {"totalcash"})["totalcash"], 1000);
}

// The balance of 150 would cover three payments, so the cap has to stop the third: 50 + 50 = 100
// fits under 120, 150 does not. A server that checked and paid in separate steps could let more
// through.
TEST_F(WithdrawTest, ConcurrentWithdrawalsNeverOverdraw) {
    // Tier 3 pays 50 fen up to 120 in total: two withdrawals fit, whatever the order they arrive in.
    const auto id = ReadyPlayer("wx-race", 150);
    const int port = server_->port();
    std::atomic<int> paid{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, port] {
            // Each thread has its own client, so the eight requests can overlap at the server.
            httplib::Client client("127.0.0.1", port);
            const Json body = {{"action", "withdraw"}, {"playerid", id}, {"packagename", "p"},
                               {"version", 1},         {"channel", "c"}, {"openid", "wx-race"},
                               {"degree", 3},          {"type", "cash"}};
            const auto result = client.Post("/", PrintJson(body), "application/json");
            // A failed request or a body that is not JSON counts as unpaid. The counter is atomic
            // because several threads may raise it at once.
            if (result && ParseJson(result->body).value_or(Json())["ec"] == 0) ++paid;
        });
    }
    // The threads hold references to locals of this test, and the totals are final only once all
    // requests have been answered.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(paid, 2);
    const Json data = PlayerData(id, {"totalcash", "totalpay"});
    EXPECT_EQ(data["totalcash"], 50);
    EXPECT_EQ(data["totalpay"], 100);
}

}  // namespace
}  // namespace devserver::testing
