/*
 * Builds the server's parts, wires them together and controls the serving thread. Create loads the
 * configuration, opens the storage, settles past weeks and adds seed players before anything is
 * served. After that the caller either uses Bind and Run on its own thread or lets Start do both.
 */
#include "devserver/DevServer.h"

#include "devserver/Log.h"
#include "devserver/actions/AdminActions.h"
#include "devserver/storage/SqliteStorage.h"

namespace devserver {

std::unique_ptr<DevServer> DevServer::Create(const ServerOptions& options, std::string& error) {
    ServerConfig config = ServerConfig::Defaults();
    if (!options.configPath.empty()) {
        auto loaded = LoadServerConfig(options.configPath);
        if (auto* message = std::get_if<std::string>(&loaded)) {
            error = *message;
            return nullptr;
        }
        config = std::move(std::get<ServerConfig>(loaded));
    }
    auto storage = SqliteStorage::Open(options.dbPath, error);
    if (!storage) return nullptr;
    // The constructor is private, so std::make_unique could not call it.
    auto server = std::unique_ptr<DevServer>(new DevServer(options, std::move(config), std::move(storage)));
    try {
        server->settlement_.CatchUp(server->clock_.Now());
        if (options.seedPlayers > 0) {
            const auto seeded = Seed(server->context_, options.seedPlayers, 1, server->clock_.Now());
            Log("seeded players " + std::to_string(seeded.first) + " to " + std::to_string(seeded.last));
        }
    } catch (const StorageError& e) {
        error = options.dbPath + ": " + e.what();
        return nullptr;
    }
    return server;
}

// Members are initialised in the order the class declares them, and later ones hold references to
// earlier ones, so reordering the declarations can break this.
DevServer::DevServer(const ServerOptions& options, ServerConfig config, std::unique_ptr<Storage> storage)
    : config_(std::move(config)),
      clock_(options.utcOffsetMinutes.value_or(HostUtcOffsetMinutes())),
      storage_(std::move(storage)),
      settlement_(config_, *storage_, clock_.UtcOffsetMinutes()),
      context_{config_, *storage_, clock_, settlement_, rankPages_},
      router_(context_),
      http_(std::make_unique<HttpFrontend>(options.http, router_, avatars_, clock_)) {
    if (options.startTime)
        clock_.Set(*options.startTime, options.freezeClock);
    else if (options.freezeClock)
        clock_.SetFrozen(true);
}

DevServer::~DevServer() {
    Stop();
}

int DevServer::Bind() {
    return http_->Bind();
}

void DevServer::Run() {
    http_->Run();
}

int DevServer::Start() {
    // Binding happens on the calling thread, so the port or a failure is known before the thread
    // starts.
    const int port = Bind();
    if (port < 0) return -1;
    thread_ = std::thread([this] { Run(); });
    return port;
}

void DevServer::Stop() {
    http_->Stop();
    // The join waits for Run to return, so the stop request must come first. A second call finds
    // nothing to join.
    if (thread_.joinable()) thread_.join();
}

}  // namespace devserver
