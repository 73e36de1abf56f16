// Requests per second on loopback against a devserver holding 10,000 players. Each benchmark thread is one
// client with a keep-alive connection; the figure is the sum over the threads.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <memory>
#include <random>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/actions/AdminActions.h"
#include "tests/support/TempDir.h"

namespace {

using namespace devserver;

constexpr int kPlayers = 10'000;

struct SeededServer {
    SeededServer() {
        ServerOptions options;
        options.http.port = 0;
        options.http.threads = 40;
        options.dbPath = (dir.path / "bench.db").string();
        std::string error;
        server = DevServer::Create(options, error);
        if (!server) throw std::runtime_error(error);
        const auto seeded = Seed(server->context(), kPlayers, 42, server->clock().Now());
        firstPlayer = seeded.first;
        port = server->Start();
    }
    TempDir dir;
    std::unique_ptr<DevServer> server;
    std::int32_t firstPlayer = 0;
    int port = -1;
};

SeededServer& Shared() {
    static SeededServer shared;
    return shared;
}

std::string Body(const std::string& action, std::int32_t playerId, const std::string& extra) {
    return R"({"action":")" + action + R"(","playerid":)" + std::to_string(playerId) +
           R"(,"packagename":"com.example.blocks","version":100,"channel":"dev")" + extra + "}";
}

template <typename MakeBody>
void Requests(benchmark::State& state, MakeBody makeBody) {
    SeededServer& shared = Shared();
    httplib::Client client("127.0.0.1", shared.port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);  // as libcurl does; otherwise Nagle holds the body back for an ACK
    std::mt19937 random(static_cast<unsigned>(state.thread_index()) + 1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto player = shared.firstPlayer + static_cast<std::int32_t>(random() % kPlayers);
        const auto result = client.Post("/", makeBody(player), "application/json;charset=utf-8");
        if (!result || result->status != 200 || result->body.compare(0, 7, R"({"ec":0)") != 0) {
            const std::string why = result ? std::to_string(result->status) + " " + result->body.substr(0, 80)
                                           : httplib::to_string(result.error());
            state.SkipWithError(("request failed: " + why).c_str());
            break;
        }
        bytes += result->body.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["reply_bytes"] =
        benchmark::Counter(static_cast<double>(bytes) / std::max<double>(1, state.iterations()),
                           benchmark::Counter::kAvgThreads);
}

void BM_GetPlayerData(benchmark::State& state) {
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
    const std::string mine = R"(,"rankName":"weeklyBestScore","info":"[\"nickname\",\"avatarurl\"]")";
    Requests(state, [&](std::int32_t player) { return Body("rankGet", player, mine); });
}

BENCHMARK(BM_GetPlayerData)->Threads(1)->Threads(8)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RankGetPage)->Threads(1)->Threads(8)->Threads(16)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RankGetMine)->Threads(1)->Threads(8)->Threads(16)->UseRealTime()->MinTime(2.0);

}  // namespace

namespace {

// The same requests without sockets: what the server's own work costs per request.
template <typename MakeBody>
void Handled(benchmark::State& state, MakeBody makeBody) {
    SeededServer& shared = Shared();
    ActionRouter router(shared.server->context());
    const RequestInfo info{"http://127.0.0.1:" + std::to_string(shared.port)};
    std::mt19937 random(static_cast<unsigned>(state.thread_index()) + 1);
    for (auto _ : state) {
        const auto player = shared.firstPlayer + static_cast<std::int32_t>(random() % kPlayers);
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

void BM_HandleRankGetPage(benchmark::State& state) {
    const std::string page =
        R"(,"rankName":"weeklyBestScore","info":"[\"nickname\",\"avatarurl\"]","beginIndex":1,"length":50)";
    Handled(state, [&](std::int32_t player) { return Body("rankGet", player, page); });
}

BENCHMARK(BM_HandleGetPlayerData)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_HandleRankGetPage)->Threads(1)->Threads(8)->UseRealTime();

}  // namespace
