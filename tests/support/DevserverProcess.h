#pragma once
// The devserver as a child process on a free loopback port, for tests that play against it.
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

extern char** environ;

// The devserver built next to the game, if any.
inline std::filesystem::path FindDevserver() {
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
    // `extra` are more flags ("--config", FILE).
    Devserver(const std::filesystem::path& binary, const std::filesystem::path& db,
              std::vector<std::string> extra = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        const std::string bin = binary.string(), dbPath = db.string();
        std::vector<std::string> args{bin, "--port", "0", "--db", dbPath};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // A test that crashes must not leave its server behind: it would keep ctest's output open.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) _exit(1);
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execve(bin.c_str(), argv.data(), environ);
            _exit(127);
        }
        close(out[1]);
        // "listening on 127.0.0.1:PORT" comes once the socket accepts; with --seed-players a line about the
        // seeding comes before it.
        std::string line;
        pollfd pfd{out[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && address_.empty() && poll(&pfd, 1, 30'000) > 0 && read(out[0], &c, 1) == 1) {
            if (c != '\n') {
                line += c;
                continue;
            }
            std::smatch m;
            if (std::regex_search(line, m, std::regex(R"(listening on ([0-9.]+:[0-9]+))"))) address_ = m[1];
            line.clear();
        }
        close(out[0]);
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
