/*
 * Gives each test a real server reached over HTTP, so requests pass through the same parsing and
 * storage as a client's. Start() writes the options, opens the database in the test's temporary
 * directory and connects the client; calling it again restarts the server on the same data. Call()
 * and Admin() wrap the two endpoints and report transport failures themselves, and the smaller
 * helpers build on them. Time stands still until a test moves it with SetClock() or AdvanceDays().
 */
#pragma once
// A devserver on a loopback port with its own database file and a frozen clock, and a client for it.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <memory>
#include <string>

#include "devserver/DevServer.h"
#include "tests/support/TempDir.h"

namespace devserver::testing {

// Calendar days in China Standard Time; the clock starts on a Wednesday at noon.
constexpr int kUtcOffset = 480;
// The result is dereferenced unchecked, so `day` must be a valid YYYY-MM-DD date. Noon at +480
// minutes is 04:00 UTC on the same day.
inline Millis Noon(const char* day) {
    return *ParseIsoTime(std::string(day) + "T12:00:00", kUtcOffset);
}
inline const char* const kStartDay = "2026-12-16";

class DevServerTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override { Shutdown(); }

    // (Re)starts the server on the same database; `config` (JSON text) replaces the built-in one.
    void Start(const std::string& config = {}) {
        // The old server must be gone before a new one opens the same database file. On the first
        // call there is nothing to close.
        Shutdown();
        ServerOptions options;
        // Port 0 lets the system pick a free port, so tests can run side by side; Start() on the
        // server returns the real one.
        options.http.port = 0;
        options.http.threads = 8;
        options.dbPath = (dir_.path / "devserver.db").string();
        // Set on each start, so a restart also puts the clock back to noon on kStartDay.
        options.startTime = Noon(kStartDay);
        options.freezeClock = true;
        options.utcOffsetMinutes = kUtcOffset;
        if (!config.empty()) {
            options.configPath = (dir_.path / "config.json").string();
            // The temporary stream is closed at the end of this statement, so the file is complete
            // before DevServer::Create reads it.
            std::ofstream(options.configPath) << config;
        }
        std::string error;
        server_ = DevServer::Create(options, error);
        ASSERT_TRUE(server_) << error;
        const int port = server_->Start();
        ASSERT_GT(port, 0);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port);
        client_->set_keep_alive(true);
    }
    void Shutdown() {
        // The client goes first so that its keep-alive connection is closed before the server
        // stops.
        client_.reset();
        server_.reset();
    }

    static Json Parse(const std::string& text) {
        auto json = ParseJson(text);
        EXPECT_TRUE(json) << text;
        // Bad JSON marks the test as failed but yields a null value, so the caller goes on.
        return json.value_or(Json());
    }

    httplib::Result Post(const std::string& path, const std::string& body) {
        return client_->Post(path, body, "application/json;charset=utf-8");
    }

    // A game request with the five members every body carries, then `extra`'s members.
    Json Call(const std::string& action, std::int32_t playerId, const Json& extra = Json::object()) {
        Json body = {{"action", action},
                     {"playerid", playerId},
                     {"packagename", "com.example.blocks"},
                     {"version", 100},
                     {"channel", "dev"}};
        // Members of `extra` overwrite those above when the names match.
        for (const auto& [key, value] : extra.items()) body[key] = value;
        const auto result = Post("/", PrintJson(body));
        if (!result) {
            ADD_FAILURE() << "no reply to " << action;
            return Json();
        }
        EXPECT_EQ(result->status, 200) << result->body;
        return Parse(result->body);
    }

    Json Admin(const Json& body) {
        const auto result = Post("/admin", PrintJson(body));
        if (!result) {
            ADD_FAILURE() << "no reply to admin";
            return Json();
        }
        // The HTTP status is not checked here; a missing or non-zero `ec` fails the test instead.
        const Json reply = Parse(result->body);
        EXPECT_EQ(reply.value("ec", -1), 0) << result->body;
        return reply;
    }

    // Player id 0 asks the server for a new account.
    std::int32_t NewPlayer() { return Call("login", 0).value("playerid", 0); }

    // A player bound to `openid`.
    std::int32_t BoundPlayer(const std::string& openid) {
        const auto id = NewPlayer();
        EXPECT_EQ(Call("bindWxOpenid", id, {{"openid", openid}})["ec"], 0);
        return id;
    }

    void SetClock(const std::string& isoTime) { Admin({{"action", "setClock"}, {"now", isoTime}}); }
    void AdvanceDays(int days) { Admin({{"action", "setClock"}, {"advanceSeconds", days * 86400}}); }

    // The key list travels as JSON text inside the `info` string, not as a nested array.
    Json PlayerData(std::int32_t id, const Json& keys) {
        const Json reply = Call("getPlayerData", id, {{"info", PrintJson(keys)}});
        EXPECT_EQ(reply.value("ec", -1), 0) << PrintJson(reply);
        return reply.value("data", Json::object());
    }

    // Declared first so that it is destroyed last, after the client and the server that uses the
    // files in it.
    TempDir dir_;
    std::unique_ptr<DevServer> server_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace devserver::testing
