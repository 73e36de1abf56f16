#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

extern char** environ;

namespace {

// The devserver built next to the game, if any.
std::filesystem::path FindDevserver() {
    std::error_code ec;
    for (const auto& preset :
         std::filesystem::directory_iterator(std::filesystem::path(BP_SOURCE_DIR) / "build", ec)) {
        const auto candidate = preset.path() / "devserver" / "devserver";
        if (std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return {};
}

// Runs the devserver on a free loopback port for the test's lifetime.
class Devserver {
  public:
    Devserver(const std::filesystem::path& binary, const std::filesystem::path& db) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string bin = binary.string(), dbPath = db.string();
        std::vector<std::string> args{bin, "--port", "0", "--db", dbPath};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, bin.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // "listening on 127.0.0.1:PORT" comes first.
        std::string line;
        pollfd pfd{out[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&pfd, 1, 10'000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        std::smatch m;
        if (std::regex_search(line, m, std::regex(R"(listening on ([0-9.]+:[0-9]+))"))) address_ = m[1];
    }
    ~Devserver() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& address() const { return address_; }

  private:
    pid_t pid_ = -1;
    std::string address_;
};

class DevserverIntegrationTest : public GameFixture {};

// Runs once the devserver is built (build/<preset>/devserver/devserver); skipped until then.
TEST_F(DevserverIntegrationTest, AFreshInstallLogsInFetchesItsDataAndReachesTheLeaderboard) {
    const auto binary = FindDevserver();
    if (binary.empty()) GTEST_SKIP() << "no devserver built";
    TempDir db;
    Devserver devserver(binary, db.path / "devserver.db");
    ASSERT_FALSE(devserver.address().empty()) << "the devserver did not report its port";
    const std::string url = "http://" + devserver.address() + "/";
    Setting("QnServerSetting",
            R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" + url + R"("}]})");
    Setting("TimeSetting", R"({"url": ")" + url + R"("})");
    LogCapture log;
    Store("UserGameData", kVeteran);
    Launch();
    ASSERT_FALSE(app_->automation().RunStep({{"awaitNetwork", 10}}));
    auto& account = Quillnet::QnDataManager::Instance()->data;
    EXPECT_GT(account.playerId, 0);
    EXPECT_TRUE(log.Contains("GetPlayerDataResponse OnSuccess"));
    EXPECT_TRUE(log.Contains("GetGameConfigResponse OnSuccess"));
    EXPECT_FALSE(log.Contains("DATE is null"));

    Quillnet::QnHttpRequest::RequestUploadData("bestScore", 1234, true);
    ASSERT_FALSE(app_->automation().RunStep({{"awaitNetwork", 10}}));
    Quillnet::QnHttpRequest::RequestRankData("bestScore", false);
    ASSERT_FALSE(app_->automation().RunStep({{"awaitNetwork", 10}}));
    const auto& page = Quillnet::QnDataManager::Instance()->rankDatas["bestScore"];
    bool listed = false;
    for (const auto& entry : page) listed |= entry.playerId == account.playerId && entry.value == 1234;
    EXPECT_TRUE(listed);
    EXPECT_TRUE(Quillnet::QnDataManager::Instance()->myRankDatas["bestScore"].IsValid());
}

}  // namespace
