// Requests per second on loopback against a devserver holding 10,000 players. Each benchmark thread is one
// client with a keep-alive connection; the figure is the sum over the threads.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <random>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/actions/AdminActions.h"
#include "tests/support/TempDir.h"

namespace {

using namespace devserver;

// Used both for seeding and for drawing random players, so requests stay within what was seeded.
constexpr int kPlayers = 10'000;

struct SeededServer {
    SeededServer() {
        ServerOptions options;
        // Port 0 lets the system pick a free one; the real number comes from Start.
        options.http.port = 0;
        options.http.threads = 40;
        options.dbPath = (dir.path / "bench.db").string();
        std::string error;
        server = DevServer::Create(options, error);
        if (!server) throw std::runtime_error(error);
        // Seeding is finished before the server starts, so no request meets a half-filled
        // database.
        const auto seeded = Seed(server->context(), kPlayers, 42, server->clock().Now());
        firstPlayer = seeded.first;
        port = server->Start();
    }
    // Declared before the server because members are destroyed in reverse order: the server goes
    // first, then the directory holding its database.
    TempDir dir;
    std::unique_ptr<DevServer> server;
    std::int32_t firstPlayer = 0;
    int port = -1;
};

// The first benchmark thread to get here builds the server while the others wait; later benchmarks
// reuse it, so seeding is paid for once.
SeededServer& Shared() {
    static SeededServer shared;
    return shared;
}

// Pastes the strings in without escaping. `extra` must be empty or start with a comma:
// `,"length":50` ends the body with `"channel":"dev","length":50}`.
std::string Body(const std::string& action, std::int32_t playerId, const std::string& extra) {
    return R"({"action":")" + action + R"(","playerid":)" + std::to_string(playerId) +
           R"(,"packagename":"com.example.blocks","version":100,"channel":"dev")" + extra + "}";
}

// A keep-alive HTTP/1.1 client that does only what the benchmark needs: send a POST, read the status line,
// the Content-Length and the body. Lighter than a general client, so the figures are the server's.
class LoopbackClient {
  public:
    // A failed connection does not throw; it leaves fd_ at -1 and Post then returns nullopt.
    explicit LoopbackClient(int port) : port_(port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int yes = 1;
        // Sends small requests at once, without Nagle's algorithm holding them back and adding its
        // delay to the figures.
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        if (connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
    }
    ~LoopbackClient() { Close(); }

    // The reply body, or nullopt when the exchange failed or the status was not 200.
    std::optional<std::string> Post(const std::string& body) {
        if (fd_ < 0) return std::nullopt;
        request_ = "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                   "\r\nContent-Type: application/json;charset=utf-8\r\nContent-Length: " +
                   std::to_string(body.size()) + "\r\n\r\n" + body;
        if (!SendAll(request_)) return std::nullopt;
        std::size_t headerEnd;
        // The header may arrive in several pieces, so the search is repeated after each read.
        while ((headerEnd = buffer_.find("\r\n\r\n")) == std::string::npos)
            if (!Receive()) return std::nullopt;
        const bool ok = buffer_.compare(0, 12, "HTTP/1.1 200") == 0;
        const auto lengthAt = buffer_.find("Content-Length: ");
        // A match beyond the header's end belongs to the body and does not count. A reply without
        // this exact header is given up, since its end cannot be known.
        if (lengthAt == std::string::npos || lengthAt > headerEnd) return std::nullopt;
        // The header's name, colon and space take 16 characters; stoul stops at the carriage
        // return after the digits.
        const std::size_t length = std::stoul(buffer_.substr(lengthAt + 16, 12));
        // With the header ending at 120 and a length of 57, the reply is complete at 181 bytes,
        // the 4 being the blank line's.
        while (buffer_.size() < headerEnd + 4 + length)
            if (!Receive()) return std::nullopt;
        std::string reply = buffer_.substr(headerEnd + 4, length);
        // Takes away just this reply, so the next Post starts at its own status line. It happens
        // before the status check, which keeps the connection usable after an error reply.
        buffer_.erase(0, headerEnd + 4 + length);
        if (!ok) return std::nullopt;
        return reply;
    }

  private:
    bool SendAll(const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a
            // connection closed by the server an error here instead of a signal that ends the
            // process.
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Receive() {
        char chunk[16384];
        const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
        // 0 means the server closed the connection, a negative value an error.
        if (n <= 0) return false;
        buffer_.append(chunk, static_cast<std::size_t>(n));
        return true;
    }
    void Close() {
        if (fd_ >= 0) close(fd_);
        // Makes a second call harmless, as when the destructor follows a failed connect.
        fd_ = -1;
    }

    int port_;
    int fd_ = -1;
    std::string request_;
    std::string buffer_;
};

template <typename MakeBody>
void Requests(benchmark::State& state, MakeBody makeBody) {
    SeededServer& shared = Shared();
    // One connection per thread, opened before the timed loop so that the first connect is not
    // measured.
    auto client = std::make_unique<LoopbackClient>(shared.port);
    // Seeded by thread, so threads ask for different sequences of players and each run repeats
    // them.
    std::mt19937 random(static_cast<unsigned>(state.thread_index()) + 1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Relies on the seeded ids being consecutive: a first id of 1 gives 1 to 10,000.
        const auto player = shared.firstPlayer + static_cast<std::int32_t>(random() % kPlayers);
        auto reply = client->Post(makeBody(player));
        if (!reply) {
            // The server closes a keep-alive connection after 1000 requests; open another once.
            client = std::make_unique<LoopbackClient>(shared.port);
            reply = client->Post(makeBody(player));
        }
        // Status 200 is not enough: the body must also begin with an `ec` of 0. After
        // SkipWithError the loop has to be left by hand.
        if (!reply || reply->compare(0, 7, R"({"ec":0)") != 0) {
            state.SkipWithError("request failed");
            break;
        }
        bytes += reply->size();
    }
    state.SetItemsProcessed(state.iterations());
    // Mean reply size, averaged over the threads where a plain counter would be summed. The 1
    // avoids dividing by zero.
    state.counters["reply_bytes"] = benchmark::Counter(
        static_cast<double>(bytes) / std::max<double>(1, static_cast<double>(state.iterations())),
        benchmark::Counter::kAvgThreads);
}

void BM_GetPlayerData(benchmark::State& state) {
    // The value of `info` is itself JSON text inside a string, which is why its quotes carry
    // backslashes.
    const std::string info =
        R"(,"info":"[\"nickname\",\"avatarurl\",\"totalcash\",\"videonum\",\"loginday\",\"continuousloginday\",)"
        R"(\"totalpay\",\"withdrawalrecord\",\"maxlevel\",\"openid\",\"weeklyBestScore\",\"bestScore\",\"totalPay\"]")";
    Requests(state, [&](std::int32_t player) { return Body("getPlayerData", player, info); });
}

void BM_RankGetPage(benchmark::State& state) {
    const std::string page =
        R"(,"rankName":"weeklyBestScore","info":"[\"nickname\",\"avatarurl\"]","beginIndex":1,"length":50)";
    Requests(state, [&](std::int32_t player) { return Body("rankGet", player, page); });
}

void BM_RankGetMine(benchmark::State& state) {
    // The same action as the page request, but without beginIndex and length.
    const std::string mine = R"(,"rankName":"weeklyBestScore","info":"[\"nickname\",\"avatarurl\"]")";
    Requests(state, [&](std::int32_t player) { return Body("rankGet", player, mine); });
}

// Client threads spend much of their time waiting on the socket, so rates are taken from
// wall-clock time; CPU time would make them look too high.
BENCHMARK(BM_GetPlayerData)->Threads(1)->Threads(8)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RankGetPage)->Threads(1)->Threads(8)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RankGetMine)->Threads(1)->Threads(8)->Threads(16)->UseRealTime()->MinTime(2.0);

}  // namespace

namespace {

// The same requests without sockets: what the server's own work costs per request.
template <typename MakeBody>
void Handled(benchmark::State& state, MakeBody makeBody) {
    SeededServer& shared = Shared();
    // Each thread has its own router, but all of them work on the one server's context.
    ActionRouter router(shared.server->context());
    const RequestInfo info{"http://127.0.0.1:" + std::to_string(shared.port)};
    std::mt19937 random(static_cast<unsigned>(state.thread_index()) + 1);
    for (auto _ : state) {
        const auto player = shared.firstPlayer + static_cast<std::int32_t>(random() % kPlayers);
        // Building the body is timed here too, as it is in Requests, so the two can be compared.
        const std::string reply = router.HandleGame(makeBody(player), info);
        benchmark::DoNotOptimize(reply.data());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_HandleGetPlayerData(benchmark::State& state) {
    const std::string info =
        R"(,"info":"[\"nickname\",\"avatarurl\",\"totalcash\",\"videonum\",\"loginday\",\"continuousloginday\",)"
        R"(\"totalpay\",\"withdrawalrecord\",\"maxlevel\",\"openid\",\"weeklyBestScore\",\"bestScore\",\"totalPay\"]")";
    Handled(state, [&](std::int32_t player) { return Body("getPlayerData", player, info); });
}

// Sends the same body as BM_RankGetPage; the difference between the two is roughly the cost of
// HTTP and the sockets.
void BM_HandleRankGetPage(benchmark::State& state) {
    const std::string page =
        R"(,"rankName":"weeklyBestScore","info":"[\"nickname\",\"avatarurl\"]","beginIndex":1,"length":50)";
    Handled(state, [&](std::int32_t player) { return Body("rankGet", player, page); });
}

BENCHMARK(BM_HandleGetPlayerData)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_HandleRankGetPage)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
