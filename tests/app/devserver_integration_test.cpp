/*
 * Plays the game against a devserver process with its own database, from login to the leaderboard.
 * The server addresses are set before Launch, and each round of requests is awaited before its
 * results are read from the shared QnDataManager.
 */
#include <gtest/gtest.h>

#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/DevserverProcess.h"
#include "tests/support/LogCapture.h"

namespace {

class DevserverIntegrationTest : public GameFixture {};

// Runs once the devserver is built (build/<preset>/devserver/devserver); skipped until then.
TEST_F(DevserverIntegrationTest, AFreshInstallLogsInFetchesItsDataAndReachesTheLeaderboard) {
    const auto binary = FindDevserver();
    if (binary.empty()) GTEST_SKIP() << "no devserver built";
    // Declared before the devserver and so destroyed after it: the database's directory outlasts
    // the object using it.
    TempDir db;
    Devserver devserver(binary, db.path / "devserver.db");
    ASSERT_FALSE(devserver.address().empty()) << "the devserver did not report its port";
    const std::string url = "http://" + devserver.address() + "/";
    Setting("QnServerSetting",
            R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + url + R"("}]})");
    Setting("TimeSetting", R"({"url": ")" + url + R"("})");
    // Capturing starts before Launch so that the login's log lines are caught.
    LogCapture log;
    Store("UserGameData", kVeteran);
    Launch();
    // RunStep returns an error if the step fails, so false means success.
    ASSERT_FALSE(app_->automation().RunStep({{"awaitNetwork", 10}}));
    auto& account = Quillnet::QnDataManager::Instance()->data;
    EXPECT_GT(account.playerId, 0);
    EXPECT_TRUE(log.Contains("GetPlayerDataResponse OnSuccess"));
    EXPECT_TRUE(log.Contains("GetGameConfigResponse OnSuccess"));
    EXPECT_FALSE(log.Contains("DATE is null"));

    // The upload is awaited before the ranking is requested; otherwise the page could be read
    // without the 1234.
    Quillnet::QnHttpRequest::RequestUploadData("bestScore", 1234, true);
    ASSERT_FALSE(app_->automation().RunStep({{"awaitNetwork", 10}}));
    Quillnet::QnHttpRequest::RequestRankData("bestScore", false);
    ASSERT_FALSE(app_->automation().RunStep({{"awaitNetwork", 10}}));
    const auto& page = Quillnet::QnDataManager::Instance()->rankDatas["bestScore"];
    bool listed = false;
    // Id and value must match in the same entry: another player's 1234 does not count.
    for (const auto& entry : page) listed |= entry.playerId == account.playerId && entry.value == 1234;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(Quillnet::QnDataManager::Instance()->myRankDatas["bestScore"].IsValid());
}

}  // namespace
