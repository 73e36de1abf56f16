/*
 * Checks how server replies become game data, first in the parsing functions and then in the
 * manager that stores their results. The parsing tests feed JSON literals straight to QnDataHelper
 * and ServerInt. The manager tests raise the response events by hand, with no request behind them,
 * and look at the stored records and at the events the manager raises in turn. The manager must
 * exist before a reply is raised, since it is the listener. Replies that are incomplete or of the
 * wrong type get as much attention as good ones.
 */
#include <gtest/gtest.h>

#include "platform/PlatformEvent.h"
#include "platform/PlatformManager.h"
#include "server/QnDataHelper.h"
#include "server/QnHttpResponseEvent.h"
#include "server/QnJson.h"
#include "tests/server/ServerFixture.h"
#include "tests/support/FakePlatformData.h"

using namespace Quillnet;
using engine::Json;

namespace {

// For literals in the tests: value() throws when the text does not parse, so a mistyped literal
// ends the test instead of passing on an empty value.
Json Parse(const char* text) {
    return engine::ParseJson(text).value();
}

// Money and ids come as numbers or decimal text; anything only partly a number must not pass for one.
TEST(ServerIntTest, ReadsNumbersAndWholeDecimalTextOnly) {
    struct Case {
        Json value;
        std::optional<int32_t> expected;
    };
    // 2147483647 is the largest int32_t, and one more gives no value instead of wrapping. Text may
    // have a sign and digits and nothing else, so a leading space, a lone sign, a fraction or a
    // trailing letter is refused. A JSON 12.5 is not rounded, and true is not read as 1.
    const Case cases[] = {
        {120, 120},
        {"120", 120},
        {"-5", -5},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"12x", std::nullopt},
        {"12.5", std::nullopt},
        {" 12", std::nullopt},
        {"+", std::nullopt},
        {"", std::nullopt},
        {12.5, std::nullopt},
        {true, std::nullopt},
        {Json(), std::nullopt},
    };
    // The dump keeps the quotes, so a failure shows whether 120 or "120" was the input.
    for (const Case& c : cases) EXPECT_EQ(ServerInt(c.value), c.expected) << c.value.dump();
}

TEST(QnDataHelperTest, WithdrawalOptionsKeepTheServersOrderAndKeys) {
    const auto options = QnDataHelper::MakeWithdrawConfigs(Parse(R"({
        "1": {"cash": 30, "logindaylimit": 1, "videonumlimit": 0, "levellimit": 0},
        "2": {"cash": "500", "logindaylimit": 3, "videonumlimit": 10, "levellimit": 2000},
        "3": {"cash": 3000, "logindaylimit": 7, "videonumlimit": 30, "levellimit": 10000}})"));
    ASSERT_EQ(options.size(), 3u);
    // The id is the member's key in the reply, and the position in the list follows the order of
    // the text. Other tests use that position as the option's index.
    EXPECT_EQ(options[0].id, "1");
    EXPECT_EQ(options[2].id, "3");
    EXPECT_EQ(options[1].cash, 500);
    EXPECT_EQ(options[1].loginDayLimit, 3);
    EXPECT_EQ(options[1].videoNumLimit, 10);
    EXPECT_EQ(options[1].levelLimit, 2000);
}

TEST(QnDataHelperTest, LeaderboardEntriesAndTheOwnEntry) {
    const Json reply = Parse(R"({"ec":0,
        "data": [{"playerid": 42, "nickname": null, "avatarurl": "http://a/1.png", "rankIndex": 1, "value": 900},
                 {"nickname": null, "playerid": 7, "rankIndex": "2", "value": 800, "extra": true},
                 "not an entry"],
        "mine": {"playerid": 7, "nickname": "小明", "rankIndex": 2, "value": 800}})");
    const auto page = QnDataHelper::MakeRankDatas(reply);
    // Three elements give two entries, because the text "not an entry" is skipped without spoiling
    // its neighbours.
    ASSERT_EQ(page.size(), 2u);
    // A null name becomes 游客 plus the player id. Members are taken in the order of the text, so
    // this works out here, where playerid 42 stands before nickname.
    EXPECT_EQ(page[0].nickName, "游客42");
    EXPECT_EQ(page[0].avatarUrl, "http://a/1.png");
    EXPECT_TRUE(page[0].IsValid());
    EXPECT_EQ(page[1].nickName, "游客0");  // the id came after the name
    EXPECT_EQ(page[1].index, 2);
    const QnRankData mine = QnDataHelper::MakeMyRankData(reply);
    EXPECT_EQ(mine.nickName, "小明");
    EXPECT_TRUE(mine.IsValid());

    // A null and an absent "mine" both give an entry that reports itself as not valid, so callers
    // ask IsValid. MakeRankData returns an optional instead.
    EXPECT_FALSE(QnDataHelper::MakeMyRankData(Parse(R"({"ec":0,"mine":null})")).IsValid());
    EXPECT_FALSE(QnDataHelper::MakeMyRankData(Parse(R"({"ec":0})")).IsValid());
    EXPECT_FALSE(QnDataHelper::MakeRankData(Json()).has_value());
    EXPECT_FALSE((QnRankData{1, "", "", 3, 0}.IsValid()));
    EXPECT_TRUE(QnDataHelper::MakeRankDatas(Parse(R"({"ec":0})")).empty());
}

TEST(QnDataHelperTest, RecordsPrizeBandsAndClaimablePrizes) {
    const auto records = QnDataHelper::MakeWithdrawRecords(Parse(
        R"([{"orderid": 11, "status": 1, "cash": 30, "insertTime": "2026-12-01 10:00:00", "type": "cash"}])"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].orderId, 11);
    EXPECT_EQ(records[0].cash, 30);
    EXPECT_EQ(records[0].insertTime, "2026-12-01 10:00:00");
    EXPECT_EQ(records[0].type, "");  // not read

    const auto bands = QnDataHelper::MakeRankWithdrawConfigs(Parse(R"({"weeklyBestScore": [
        {"degree": 1, "startIndex": 1, "endIndex": 1, "cash": 5000, "title": "第1名"},
        {"degree": 2, "startIndex": 2, "endIndex": 10, "cash": 1000, "title": "第2-10名"}]})"));
    // The bands are grouped by leaderboard name, and each group keeps the order of its list.
    ASSERT_EQ(bands.at("weeklyBestScore").size(), 2u);
    EXPECT_EQ(bands.at("weeklyBestScore")[1].endIndex, 10);
    EXPECT_EQ(bands.at("weeklyBestScore")[1].title, "第2-10名");

    const auto prizeRecords = QnDataHelper::MakeRankWithdrawRecords(Parse(
        R"([{"orderid": 5, "status": 0, "rankName": "weeklyBestScore", "rankIndex": 3, "cash": 800,
             "recordDate": "2026-12-20", "insertTime": "2026-12-21 08:00:00"}])"));
    ASSERT_EQ(prizeRecords.size(), 1u);
    EXPECT_EQ(prizeRecords[0].rankIndex, 3);
    EXPECT_EQ(prizeRecords[0].recordDate, "2026-12-20");

    const auto prizes = QnDataHelper::MakeRankRewardDatas(Parse(
        R"([{"rankName": "weeklyBestScore", "rankIndex": 1, "rankValue": 4000, "cash": 5000,
             "recordDate": "2026-12-20", "validDay": "2026-12-23", "isValid": 1},
            {"rankName": "weeklyBestScore", "rankIndex": 2, "isValid": 2}])"));
    ASSERT_EQ(prizes.size(), 2u);
    // Two members change their names on the way in: cash is stored as reward and validDay as
    // validDate.
    EXPECT_EQ(prizes[0].reward, 5000);
    EXPECT_EQ(prizes[0].validDate, "2026-12-23");
    EXPECT_TRUE(prizes[0].isValid);
    // isValid is a number in the reply, and 2 does not count as true, so this is no test for
    // nonzero.
    EXPECT_FALSE(prizes[1].isValid);
}

TEST(QnDataHelperTest, MembersOfTheWrongTypeStayAtTheirDefaults) {
    const auto options = QnDataHelper::MakeWithdrawConfigs(
        Parse(R"({"1": {"cash": 2.5, "logindaylimit": 99999999999}, "2": "junk", "3": {"cash": -1}})"));
    // The entry "2" is text and no object, so it is dropped, and options[1] is the one with key
    // "3". Entry "1" stays although neither of its members could be used: 2.5 is not whole and
    // 99999999999 does not fit an int32_t. A negative amount is taken as it is.
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].cash, 0);
    EXPECT_EQ(options[0].loginDayLimit, 0);
    EXPECT_EQ(options[1].cash, -1);
    // An object where a list is expected gives no records and no error.
    EXPECT_TRUE(QnDataHelper::MakeWithdrawRecords(Parse(R"({"not": "an array"})")).empty());
}

class QnDataManagerTest : public ServerFixture {
  protected:
    void SetUp() override {
        ServerFixture::SetUp();
        Manager();  // made at start-up in the game, so it listens before any reply
    }
    QnDataManager& Manager() { return *QnDataManager::Instance(); }
    // Options 0..2 needing 0, 10 and 30 videos, 1, 3 and 7 login days, levels 0, 2000 and 10000.
    void ThreeOptions() {
        // Raised directly on the response event, so the manager parses and stores the options as
        // it would for a reply, without any network traffic.
        QnHttpResponseEvent::onWithdrawConfig.Invoke(Parse(R"({
            "1": {"cash": 30, "logindaylimit": 1, "videonumlimit": 0, "levellimit": 0},
            "2": {"cash": 500, "logindaylimit": 3, "videonumlimit": 10, "levellimit": 2000},
            "3": {"cash": 3000, "logindaylimit": 7, "videonumlimit": 30, "levellimit": 10000}})"));
    }
};

TEST_F(QnDataManagerTest, WithdrawalQueries) {
    int raised = 0;
    QnDataManager::onWithdrawConfigs.Add([&] { ++raised; }, this);
    ThreeOptions();
    EXPECT_EQ(raised, 1);
    Account().withdrawRecord = engine::List<int32_t>{1};  // shorter than the option list
    Account().videoNum = 5;
    Account().loginDay = 3;

    EXPECT_TRUE(Manager().IsWithdrawn(0));
    // The record has one element, so index 1 lies past its end and counts as not withdrawn, as
    // does a negative index.
    EXPECT_FALSE(Manager().IsWithdrawn(1));
    EXPECT_FALSE(Manager().IsWithdrawn(-1));
    struct Case {
        int index, status, videoLimit;
    };
    // Status 0 means withdrawn, 1 that the videos suffice, and -1 neither. With 5 videos watched,
    // option 1 needs 10 and option 2 needs 30, so both give -1. Indexes -1 and 3 are outside the
    // list and give -1 with a limit of 0.
    const Case cases[] = {{-1, -1, 0}, {0, 0, 0}, {1, -1, 10}, {2, -1, 30}, {3, -1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Manager().GetWithdrawStatus(c.index), c.status) << c.index;
        EXPECT_EQ(Manager().GetWithdrawVideoLimit(c.index), c.videoLimit) << c.index;
    }
    Account().videoNum = 10;
    // Exactly 10 videos meet a limit of 10.
    EXPECT_EQ(Manager().GetWithdrawStatus(1), 1);
    Account().videoNum = 0;
    Account().withdrawRecord = engine::List<int32_t>{1, 0, 0};
    EXPECT_EQ(Manager().GetWithdrawStatus(0), 0);  // withdrawn beats a missing video count

    ASSERT_NE(Manager().GetCurWithdrawConfig(), nullptr);
    // The current option is the first one not yet withdrawn. With the record 1, 0, 0 that is index
    // 1, whose id is "2"; once each option is withdrawn there is none, and the result is null.
    EXPECT_EQ(Manager().GetCurWithdrawConfig()->id, "2");
    Account().withdrawRecord = engine::List<int32_t>{1, 1, 1};
    EXPECT_EQ(Manager().GetCurWithdrawConfig(), nullptr);

    Account().withdrawRecord = engine::List<int32_t>{1};
    Account().videoNum = 10;
    // Option 0 is withdrawn and option 2 needs 30 videos, which leaves option 1 with 10 videos, 3
    // login days and level 2000. Videos and days are met exactly, so the level decides: 1999 fails
    // and 2000 passes.
    EXPECT_FALSE(Manager().AnyValidWithdraw(1999));
    EXPECT_TRUE(Manager().AnyValidWithdraw(2000));
    Account().loginDay = 2;
    // One login day short, and no level makes up for it: the conditions must hold together.
    EXPECT_FALSE(Manager().AnyValidWithdraw(50000));
}

TEST_F(QnDataManagerTest, ReceiversStoreTheParsedRecordsAndRaiseTheirEvents) {
    std::vector<bool> rankEvents;
    QnDataManager::onGetRankData.Add([&](bool onlyMe) { rankEvents.push_back(onlyMe); }, this);
    int rewards = 0, records = 0, prizeRecords = 0, bands = 0;
    QnDataManager::onGetMyRankReward.Add([&] { ++rewards; }, this);
    QnDataManager::onWithdrawRecords.Add([&] { ++records; }, this);
    QnDataManager::onRankWithdrawRecords.Add([&] { ++prizeRecords; }, this);
    QnDataManager::onRankWithdrawConfigs.Add([&] { ++bands; }, this);

    // The last argument is the only-me flag, which the manager passes on in its own event. A full
    // reply stores the page and the player's entry under the leaderboard's name.
    QnHttpResponseEvent::onGetRankData.Invoke(
        Parse(
            R"({"data":[{"playerid":1,"rankIndex":1,"value":9}],"mine":{"playerid":2,"rankIndex":5,"value":3}})"),
        "bestScore", false);
    ASSERT_EQ(Manager().rankDatas["bestScore"].size(), 1u);
    QnHttpResponseEvent::onGetRankData.Invoke(
        Parse(R"({"data":[],"mine":{"playerid":2,"rankIndex":4,"value":4}})"), "bestScore", true);
    EXPECT_EQ(Manager().myRankDatas["bestScore"].index, 4);
    EXPECT_EQ(Manager().rankDatas["bestScore"].size(), 1u);  // only-me leaves the page alone
    EXPECT_EQ(rankEvents, (std::vector<bool>{false, true}));

    QnHttpResponseEvent::onGetRankRewardData.Invoke(Parse(R"([{"rankName":"weeklyBestScore","isValid":1}])"));
    QnHttpResponseEvent::onWithdrawRecord.Invoke(Parse(R"([{"orderid":1},{"orderid":2}])"));
    QnHttpResponseEvent::onRankWithdrawRecord.Invoke(Parse(R"([])"));
    QnHttpResponseEvent::onRankWithdrawConfig.Invoke(Parse(R"({"weeklyBestScore":[{"degree":1}]})"));
    EXPECT_EQ(Manager().myRewards.size(), 1u);
    EXPECT_EQ(Manager().withdrawRecords.size(), 2u);
    EXPECT_EQ(Manager().rankWithdrawConfigs.size(), 1u);
    // Four replies and four events, counted together.
    EXPECT_EQ(rewards + records + prizeRecords + bands, 4);

    // Inactive, the manager hears nothing.
    Manager().gameObject()->SetActive(false);
    // These replies differ from what is stored: empty ones where there are entries, and one entry
    // where there are none. A handler that still listened would change one of the sizes checked
    // below.
    QnHttpResponseEvent::onWithdrawRecord.Invoke(Parse(R"([])"));
    QnHttpResponseEvent::onWithdrawConfig.Invoke(Parse(R"({})"));
    QnHttpResponseEvent::onGetRankData.Invoke(Parse(R"({"data":[]})"), "bestScore", false);
    QnHttpResponseEvent::onGetRankRewardData.Invoke(Parse(R"([])"));
    QnHttpResponseEvent::onRankWithdrawRecord.Invoke(Parse(R"([{"orderid":1}])"));
    QnHttpResponseEvent::onRankWithdrawConfig.Invoke(Parse(R"({})"));
    EXPECT_EQ(Manager().withdrawRecords.size(), 2u);
    EXPECT_EQ(Manager().rankDatas["bestScore"].size(), 1u);
    EXPECT_EQ(Manager().myRewards.size(), 1u);
    EXPECT_TRUE(Manager().rankWithdrawRecords.empty());
    EXPECT_EQ(Manager().rankWithdrawConfigs.size(), 1u);
    EXPECT_EQ(rankEvents.size(), 2u);
}

// What a reply leaves out is treated in two ways: a missing page keeps the old page, but a missing
// own entry resets the old entry.
TEST_F(QnDataManagerTest, ALeaderboardReplyWithoutItsPageKeepsTheLastOne) {
    QnHttpResponseEvent::onGetRankData.Invoke(
        Parse(R"({"data":[{"playerid":1,"rankIndex":1,"value":9},{"playerid":2,"rankIndex":2,"value":5}],
                  "mine":{"playerid":2,"rankIndex":2,"value":5}})"),
        "bestScore", false);
    ASSERT_EQ(Manager().rankDatas["bestScore"].size(), 2u);
    // A page that is missing or not a list is no empty board.
    for (const char* reply : {R"({"mine":{"playerid":2,"rankIndex":2,"value":5}})",
                              R"({"data":{"0":1},"mine":{"playerid":2,"rankIndex":2,"value":5}})"}) {
        QnHttpResponseEvent::onGetRankData.Invoke(Parse(reply), "bestScore", false);
        // Both replies lack a usable list, the second because its data is an object. The two
        // entries from the first reply must still be there.
        EXPECT_EQ(Manager().rankDatas["bestScore"].size(), 2u) << reply;
    }
    EXPECT_TRUE(Manager().myRankDatas["bestScore"].IsValid());
    // Without "mine" the player is no longer ranked: the old place is not kept.
    QnHttpResponseEvent::onGetRankData.Invoke(Parse(R"({"data":[]})"), "bestScore", false);
    EXPECT_FALSE(Manager().myRankDatas["bestScore"].IsValid());
    EXPECT_TRUE(Manager().rankDatas["bestScore"].empty());  // an empty list is an empty board
}

TEST_F(QnDataManagerTest, CustomDataGoesToThePlatformAndPlatformNamesAreUploaded) {
    // Uploads made before Init are not noted, and the end of this test counts them.
    QnHttpRequest::Init();
    Pump();
    FakePlatformData& host = SetPlatformData(Json::object());
    QnHttpResponseEvent::onGetCustomData.Invoke(
        Parse(R"({"ec":0,"late":"3","realname":1,"adid":{"video":"v-1"},"other":5})"));
    const Json& written = host.written();
    // late goes to kNativePress, realname to kRealName and adid to kAdConfig. The text "3" is
    // written as the number 3, while the adid object is written as JSON text. The member other has
    // no place on the platform and is left out.
    EXPECT_EQ(written, Parse(R"({"kNativePress":3,"kRealName":1,"kAdConfig":"{\"video\":\"v-1\"}"})"));

    Account().nickname = "旧名";
    Account().avatarUrl = "http://a/same.png";
    // The avatar equals the one in the account and only the nickname differs, so exactly one
    // upload is expected.
    SetPlatformData({{"kNickname", "新名"}, {"kAvatarUrl", "http://a/same.png"}});
    // The window may already hold uploads from earlier, so the check compares against this count
    // and not against zero.
    const std::size_t before = QnHttpRequest::uploads().size();
    Game::PlatformEvent::updateDataEvent.Invoke();
    EXPECT_EQ(Account().nickname, "新名");
    ASSERT_EQ(QnHttpRequest::uploads().size(), before + 1);
    EXPECT_EQ(QnHttpRequest::uploads().back().key, "nickname");
}

TEST_F(QnDataManagerTest, TheAccountRecordSurvivesARestart) {
    // The record is stored under its type name like every data record; here through the store itself.
    Account().playerId = 31;
    Account().withdrawRecord = engine::List<int32_t>{1, 0};
    const Json stored = engine::ToJson(Account());
    EXPECT_EQ(stored["playerId"], 31);
    // A fresh object, so the values compared below can only have come through the JSON.
    QnUserData loaded;
    ASSERT_TRUE(engine::FromJson(stored, loaded));
    EXPECT_EQ(loaded.playerId, 31);
    EXPECT_EQ(loaded.withdrawRecord.size(), 2u);
    // The record is looked up under this name, so a changed name would leave saved accounts
    // unread.
    EXPECT_EQ(QnDataManager::DataName(), "QnUserData");
}

}  // namespace
