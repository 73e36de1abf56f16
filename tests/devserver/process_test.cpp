// The executable itself: its flags, the address line on stdout, and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

// A running devserver and the read end of its stdout. Whoever receives it must reap the pid and
// close the descriptor. A pid of -1 means nothing was started, and tests check for that before
// kill, because kill(-1, ...) signals every process the user may signal.
struct Child {
    pid_t pid = -1;
    int stdoutFd = -1;
};

// Starts the binary with its stdout redirected into a pipe; stderr stays that of the test. When
// pipe fails the default Child comes back, and when fork fails its -1 is passed on as the pid.
Child Spawn(const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return {};
    std::vector<char*> argv;
    // execv takes mutable char pointers, so the path and arguments are copied into local strings.
    // The pointers in argv stay valid only while these strings are left unchanged.
    std::string binary = DEVSERVER_BINARY;
    argv.push_back(binary.data());
    std::vector<std::string> copies = args;
    for (auto& arg : copies) argv.push_back(arg.data());
    // execv finds the end of the argument list by this null pointer.
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // execv returns only on failure. _exit then ends the child without running the exit
        // handlers or flushing the stdio buffers it inherited from the test; 127 is the shell's
        // code for a command that cannot be run.
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent has to drop its copy of the write end. Otherwise read would never report end of
    // file, and RunToEnd would hang.
    close(out[1]);
    return {pid, out[0]};
}

// The first line the child prints, waiting at most 20 s.
std::string FirstLine(int fd) {
    // Reads byte by byte so that later output stays in the pipe. On a timeout, end of file or
    // error it returns what has arrived so far, without a newline, and the caller's pattern
    // decides whether that is enough.
    std::string line;
    char c = 0;
    pollfd p{fd, POLLIN, 0};
    while (poll(&p, 1, 20'000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
    return line;
}

// Blocks until the child ends and reaps it. Death by signal becomes 128 plus the signal number, as
// in a shell: an unhandled SIGTERM (15) gives 143, so it cannot be mistaken for a clean exit with
// 0.
int ExitCode(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// For runs expected to end by themselves: the loop finishes only when the child's end of the pipe
// closes, so a server that keeps listening would block it.
int RunToEnd(const std::vector<std::string>& args) {
    const Child child = Spawn(args);
    // Read everything it prints: a closed pipe would end it with SIGPIPE instead of its own exit code.
    char buffer[4096];
    while (read(child.stdoutFd, buffer, sizeof buffer) > 0) {
    }
    close(child.stdoutFd);
    return ExitCode(child.pid);
}

TEST(DevServerProcessTest, AnnouncesItsAddressServesAndStopsOnSigterm) {
    TempDir dir;
    // Port 0 lets the system pick a free port, so runs do not collide. The number actually chosen
    // is known only from the line on stdout.
    const Child child = Spawn({"--port", "0", "--db", (dir.path / "d.db").string(), "--no-admin"});
    ASSERT_GT(child.pid, 0);
    const std::string line = FirstLine(child.stdoutFd);
    std::smatch match;
    // The first capture group is the port used to connect, so the test stops here when the line
    // differs.
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) << line;

    httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
    const auto login =
        client.Post("/", R"({"action":"login","playerid":0,"packagename":"p","version":1,"channel":"c"})",
                    "application/json");
    ASSERT_TRUE(login);
    EXPECT_NE(login->body.find(R"("ec":0)"), std::string::npos) << login->body;
    // The request comes from loopback, so the 403 is due to --no-admin and not to the peer
    // address.
    const auto admin = client.Post("/admin", R"({"action":"seedPlayers","count":3})", "application/json");
    ASSERT_TRUE(admin);
    EXPECT_EQ(admin->status, 403);

    kill(child.pid, SIGTERM);
    EXPECT_EQ(ExitCode(child.pid), 0);
    close(child.stdoutFd);
}

TEST(DevServerProcessTest, ClockAndSeedFlagsReachTheServer) {
    TempDir dir;
    // The time is local: 14:55 at an offset of 480 minutes, or 8 hours, is 06:55 UTC, the hour
    // expected in the Date header. Without --freeze-clock the seconds could move on before the
    // request.
    const Child child =
        Spawn({"--port", "0", "--db", (dir.path / "d.db").string(), "--now", "2026-12-17T14:55:00",
               "--utc-offset", "480", "--freeze-clock", "--seed-players", "3"});
    ASSERT_GT(child.pid, 0);
    std::smatch match;
    const std::string line = FirstLine(child.stdoutFd);
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(listening on 127\.0\.0\.1:(\d+))"))) << line;
    httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
    const auto time = client.Get("/");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->get_header_value("Date"), "Thu, 17 Dec 2026 06:55:00 GMT");
    const auto page =
        client.Post("/",
                    R"({"action":"rankGet","playerid":0,"packagename":"p","version":1,"channel":"c",)"
                    R"("rankName":"bestScore","info":"[]","beginIndex":1,"length":50})",
                    "application/json");
    ASSERT_TRUE(page);
    // Rank 3 present and rank 4 absent on a page of up to 50 means exactly the three seeded
    // players are on the board.
    EXPECT_NE(page->body.find(R"("rankIndex":3)"), std::string::npos) << page->body;
    EXPECT_EQ(page->body.find(R"("rankIndex":4)"), std::string::npos) << page->body;
    // SIGINT has to end in the same clean exit as SIGTERM does in the test above.
    kill(child.pid, SIGINT);
    EXPECT_EQ(ExitCode(child.pid), 0);
    close(child.stdoutFd);
}

// Exit code 2 stands for a command line that cannot be used and 1 for a configuration or database
// file that cannot be; --help is a success. Port 70000 is above the highest possible port, 65535.
TEST(DevServerProcessTest, BadFlagsAndFilesStopItBeforeItListens) {
    TempDir dir;
    const std::string db = (dir.path / "d.db").string();
    EXPECT_EQ(RunToEnd({"--port", "70000"}), 2);
    EXPECT_EQ(RunToEnd({"--port"}), 2);
    EXPECT_EQ(RunToEnd({"--now", "yesterday"}), 2);
    EXPECT_EQ(RunToEnd({"--frobnicate"}), 2);
    EXPECT_EQ(RunToEnd({"--help"}), 0);

    const auto config = (dir.path / "config.json").string();
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the child opens it.
    std::ofstream(config) << R"({"withdrawTiers": [{"cash": -1}]})";
    EXPECT_EQ(RunToEnd({"--port", "0", "--db", db, "--config", config}), 1);
    EXPECT_EQ(RunToEnd({"--port", "0", "--db", db, "--config", (dir.path / "missing.json").string()}), 1);
    const auto notADatabase = (dir.path / "junk.db").string();
    std::ofstream(notADatabase) << std::string(5000, 'j');
    EXPECT_EQ(RunToEnd({"--port", "0", "--db", notADatabase}), 1);
}

}  // namespace
