#pragma once
// The HTTP side: game actions by POST, admin actions by POST to /admin (loopback peers only), generated
// avatars by GET /avatar/N.png, and any other GET answers a small text, so the server doubles as the
// client's time source. Every reply carries a "Date" header from the server clock.
#include <atomic>
#include <memory>
#include <string>

namespace devserver {

class ListeningServer;
class ActionRouter;
class AvatarImages;
class Clock;

struct FrontendOptions {
    std::string host = "127.0.0.1";
    int port = 8765;  // 0: any free port
    int threads = 0;  // 0: four per core, at least 64
    bool admin = true;
    bool verbose = false;
};

class HttpFrontend {
  public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    HttpFrontend(const FrontendOptions& options, ActionRouter& router, const AvatarImages& avatars,
                 const Clock& clock);
    ~HttpFrontend();

    // Opens the listening socket; returns the port, or -1 when it cannot be bound. Connections queue
    // from here on, before Run.
    int Bind();
    // Serves until Stop.
    void Run();
    bool IsRunning() const;
    // Ends Run; waits for Run to have started so a Stop right after start-up is not lost.
    void Stop();
    int port() const { return port_; }

  private:
    void Install();
    std::string AvatarBase(const std::string& hostHeader) const;

    FrontendOptions options_;
    ActionRouter& router_;
    const AvatarImages& avatars_;
    const Clock& clock_;
    std::unique_ptr<ListeningServer> server_;
    int port_ = -1;
    std::atomic<bool> runCalled_{false};
    std::atomic<bool> runFinished_{false};
    std::atomic<bool> stopRequested_{false};
};

// True for 127.0.0.0/8, ::1 and IPv4-mapped loopback.
bool IsLoopbackAddress(const std::string& address);

}  // namespace devserver
