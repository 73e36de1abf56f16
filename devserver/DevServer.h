#pragma once
// The whole server: configuration, clock, storage, weekly settlement, actions and the HTTP side.
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "devserver/ActionRouter.h"
#include "devserver/Avatars.h"
#include "devserver/Clock.h"
#include "devserver/HttpFrontend.h"
#include "devserver/ServerConfig.h"
#include "devserver/actions/RankPageCache.h"
#include "devserver/actions/WeeklySettlement.h"
#include "devserver/storage/Storage.h"

namespace devserver {

struct ServerOptions {
    FrontendOptions http;
    std::string dbPath = "devserver.db";
    std::string configPath;               // empty: built-in defaults
    std::optional<Millis> startTime;      // the clock starts here instead of the system time
    bool freezeClock = false;             // the clock stands still until moved by the admin action
    std::optional<int> utcOffsetMinutes;  // calendar days; default: the host's offset at start-up
    int seedPlayers = 0;                  // players added at start-up
};

class DevServer {
  public:
    // Opens the database and reads the configuration; null with `error` set when either fails.
    static std::unique_ptr<DevServer> Create(const ServerOptions& options, std::string& error);
    ~DevServer();

    // Opens the listening socket: the port, or -1.
    int Bind();
    // Serves until Stop (from another thread or a signal watcher).
    void Run();
    // Bind and serve on a background thread; the port, or -1.
    int Start();
    void Stop();

    int port() const { return http_->port(); }
    Clock& clock() { return clock_; }
    Storage& storage() { return *storage_; }
    const ServerConfig& config() const { return config_; }
    ServerContext& context() { return context_; }

  private:
    DevServer(const ServerOptions& options, ServerConfig config, std::unique_ptr<Storage> storage);

    ServerConfig config_;
    Clock clock_;
    std::unique_ptr<Storage> storage_;
    WeeklySettlement settlement_;
    RankPageCache rankPages_;
    ServerContext context_;
    ActionRouter router_;
    AvatarImages avatars_;
    std::unique_ptr<HttpFrontend> http_;
    std::thread thread_;
};

}  // namespace devserver
