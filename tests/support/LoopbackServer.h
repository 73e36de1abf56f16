#pragma once
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 with a free port, for tests of the client: it records what it receives
// and answers with whatever the test sets, including stalls, oversized bodies and odd headers.
class LoopbackServer {
  public:
    struct Received {
        std::string method, path, body, contentType;
    };
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    LoopbackServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type")});
                handler = handler_;
            }
            changed_.notify_all();
            if (handler) handler(req, res);
        };
        // Enough workers that idle keep-alive connections never hold up a burst of requests.
        server_.new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_.set_keep_alive_timeout(1);
        server_.set_tcp_nodelay(true);
        server_.Get(".*", handle);
        server_.Post(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void SetHandler(Handler h) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(h);
    }
    // Every request gets this body (JSON unless said otherwise), status and, when given, "Date".
    void Reply(std::string body, int status = 200, std::string date = {},
               std::string type = "application/json") {
        SetHandler([=](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            if (!date.empty()) res.set_header("Date", date);
            res.set_content(body, type.c_str());
        });
    }
    // Answers per action ("action" member of the JSON body): a table of replies, "{}" for others.
    void ReplyByAction(std::function<std::string(const std::string& body)> reply) {
        SetHandler([reply = std::move(reply)](const httplib::Request& req, httplib::Response& res) {
            res.set_content(reply(req.body), "application/json");
        });
    }
    // Requests hang until Release() or the end of the test.
    void Stall() {
        {
            std::lock_guard lock(mutex_);
            stalled_ = true;
        }
        SetHandler([this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !stalled_; });
            res.set_content("{\"ec\":0}", "application/json");
        });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            stalled_ = false;
        }
        changed_.notify_all();
    }

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::size_t requestCount() const {
        std::lock_guard lock(mutex_);
        return received_.size();
    }
    void ClearReceived() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> received_;
    Handler handler_;
    bool stalled_ = false;
};

// An address on loopback where nothing listens: connecting is refused at once.
inline std::string RefusingUrl() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);  // bound but never listening, then released
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}
