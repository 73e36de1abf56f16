#pragma once
// The devserver built next to the game, run as its own process on a free loopback port for the lifetime of
// the object, with an admin client to set accounts up.
#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/json/Json.h"

extern char** environ;

class DevserverProcess {
  public:
    // build/<preset>/devserver/devserver, if one was built.
    static std::filesystem::path Find() {
        std::error_code ec;
        for (const auto& preset :
             std::filesystem::directory_iterator(std::filesystem::path(BP_SOURCE_DIR) / "build", ec)) {
            const auto candidate = preset.path() / "devserver" / "devserver";
            if (std::filesystem::is_regular_file(candidate)) return candidate;
        }
        return {};
    }

    DevserverProcess(const std::filesystem::path& binary, const std::filesystem::path& db,
                     std::vector<std::string> extraArgs = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> args{binary.string(), "--port", "0", "--db", db.string()};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        // "listening on 127.0.0.1:PORT" comes first.
        std::string line;
        pollfd pfd{out[0], POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&pfd, 1, 10'000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        std::smatch m;
        if (std::regex_search(line, m, std::regex(R"(listening on ([0-9.]+):([0-9]+))"))) {
            host_ = m[1];
            port_ = std::stoi(m[2]);
        }
    }
    ~DevserverProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    DevserverProcess(const DevserverProcess&) = delete;
    DevserverProcess& operator=(const DevserverProcess&) = delete;

    bool running() const { return port_ > 0; }
    std::string url() const { return "http://" + host_ + ":" + std::to_string(port_) + "/"; }

    // POSTs a JSON body to `path` and returns the reply, or nothing when there was none.
    std::optional<engine::Json> Post(const std::string& path, const engine::Json& body) const {
        httplib::Client client(host_, port_);
        auto res = client.Post(path, engine::DumpJson(body), "application/json");
        if (!res) return std::nullopt;
        return engine::ParseJson(res->body);
    }
    std::optional<engine::Json> Admin(const engine::Json& body) const { return Post("/admin", body); }
    // The account as the server holds it, read with the game's own action.
    std::optional<engine::Json> PlayerData(int playerId) const {
        engine::Json body = {
            {"action", "getPlayerData"},
            {"playerid", playerId},
            {"packagename", "com.tarn.blockpuzzle"},
            {"version", 100},
            {"channel", "VIVO"},
            {"info", R"(["totalcash","videonum","totalpay","withdrawalrecord","loginday"])"}};
        auto reply = Post("/", body);
        if (!reply || !reply->contains("data")) return std::nullopt;
        return (*reply)["data"];
    }

  private:
    pid_t pid_ = -1;
    std::string host_;
    int port_ = 0;
};
