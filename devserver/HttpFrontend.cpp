#include "devserver/HttpFrontend.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "devserver/ActionRouter.h"
#include "devserver/Avatars.h"
#include "devserver/Clock.h"
#include "devserver/Log.h"

namespace devserver {
namespace {

constexpr const char* kJsonType = "application/json;charset=utf-8";

}  // namespace

// The library listens with a backlog of 5, so a burst of new connections (the game's start-up requests,
// a load test) overflows the accept queue and some are reset. Listening again on the bound socket only
// widens the queue.
class ListeningServer : public httplib::Server {
  public:
    void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

namespace {

// A Host header fit to build URLs from: a name or address with an optional port, nothing else.
bool IsPlainHost(const std::string& host) {
    if (host.empty() || host.size() > 255) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '-' || c == ':' || c == '[' || c == ']';
    });
}

std::string ReplyText(const Json& reply) {
    return PrintJson(reply);
}

}  // namespace

bool IsLoopbackAddress(const std::string& address) {
    return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

HttpFrontend::HttpFrontend(const FrontendOptions& options, ActionRouter& router, const AvatarImages& avatars,
                           const Clock& clock)
    : options_(options),
      router_(router),
      avatars_(avatars),
      clock_(clock),
      server_(std::make_unique<ListeningServer>()) {
    Install();
}

HttpFrontend::~HttpFrontend() = default;

std::string HttpFrontend::AvatarBase(const std::string& hostHeader) const {
    if (IsPlainHost(hostHeader)) return "http://" + hostHeader;
    const bool v6 = options_.host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + options_.host + "]" : options_.host) + ":" + std::to_string(port_);
}

void HttpFrontend::Install() {
    httplib::Server& s = *server_;
    // Each open keep-alive connection holds a thread, and a leaderboard page makes the client fetch up to
    // 50 avatars at once: plenty of threads, and idle connections let go after two seconds.
    const int threads = options_.threads > 0
                            ? options_.threads
                            : std::max(64, 4 * static_cast<int>(std::thread::hardware_concurrency()));
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    s.set_payload_max_length(kMaxBodyBytes);
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(2);
    s.set_read_timeout(10, 0);
    s.set_write_timeout(10, 0);

    s.set_post_routing_handler([this](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", FormatHttpDate(clock_.Now()));
    });
    // Errors raised by the HTTP layer itself (no route, oversized body, malformed request) get a JSON body
    // in the same envelope as the actions' replies.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        const ErrorCode code = res.status == 404 ? ErrorCode::kUnknownAction : ErrorCode::kBadRequest;
        res.set_content(ReplyText(ErrorReply(code, "HTTP " + std::to_string(res.status))), kJsonType);
    });
    s.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
            std::string what = "unknown";
            try {
                if (error) std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log("failure serving " + req.path + ": " + what);
            res.status = 500;
            res.set_content(ReplyText(ErrorReply(ErrorCode::kServerError, "server failure")), kJsonType);
        });

    s.Post("/admin", [this](const httplib::Request& req, httplib::Response& res) {
        if (!options_.admin || !IsLoopbackAddress(req.remote_addr)) {
            res.status = 403;
            res.set_content(
                ReplyText(ErrorReply(ErrorCode::kForbidden, "admin actions are for loopback peers")),
                kJsonType);
            return;
        }
        res.set_content(router_.HandleAdmin(req.body, {AvatarBase(req.get_header_value("Host"))}), kJsonType);
    });
    // The game's endpoint is any other path, so the client's configured URL needs no particular path.
    s.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
        const auto started = std::chrono::steady_clock::now();
        std::string reply = router_.HandleGame(req.body, {AvatarBase(req.get_header_value("Host"))});
        // Replies start with their "ec" member; anything else than 0 and refusals is worth a log line.
        const bool ok = reply.rfind(R"({"ec":0)", 0) == 0 || reply.rfind(R"({"ec":4)", 0) == 0;
        const std::string head = reply.substr(0, 120);
        res.set_content(std::move(reply), kJsonType);
        if (options_.verbose || !ok) {
            const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - started);
            Log("POST " + req.path + " " + req.body.substr(0, 200) + " -> " + head + " (" +
                std::to_string(micros.count()) + " us)");
        }
    });
    s.Get(R"(/avatar/(\d{1,3})\.png)", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string* png = avatars_.Png(std::stoi(req.matches[1].str()));
        if (!png) {
            res.status = 404;
            return;
        }
        res.set_header("Cache-Control", "max-age=86400");
        res.set_content(*png, "image/png");
    });
    s.Get(".*", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content("devserver\n", "text/plain");
    });
}

int HttpFrontend::Bind() {
    port_ = options_.port == 0 ? server_->bind_to_any_port(options_.host)
                               : (server_->bind_to_port(options_.host, options_.port) ? options_.port : -1);
    if (port_ > 0) server_->WidenBacklog();
    return port_;
}

void HttpFrontend::Run() {
    runCalled_ = true;
    if (!stopRequested_) server_->listen_after_bind();
    runFinished_ = true;
}

bool HttpFrontend::IsRunning() const {
    return server_->is_running();
}

void HttpFrontend::Stop() {
    stopRequested_ = true;
    if (!runCalled_) return;
    while (!server_->is_running() && !runFinished_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server_->stop();
}

}  // namespace devserver
