#pragma once
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/popups/PopupManager.h"
#include "game/rank/RankManager.h"
#include "game/rewards/UIStartRedPopup.h"
#include "server/QnDataManager.h"
#include "server/QnServerManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"

// The real game against a small game server on loopback that answers the leaderboard actions from tables
// the test sets: the boards (own entry and page per name), the prize bands and the claimable prizes.
class RankFixture : public GameFixture {
  protected:
    using Json = engine::Json;

    // Prize bands 1-1, 2-3 and 4-10 (degrees 1, 2, 3).
    static constexpr const char* kBands =
        R"({"weeklyBestScore":[{"degree":1,"startIndex":1,"endIndex":1,"cash":500,"title":"1"},
            {"degree":2,"startIndex":2,"endIndex":3,"cash":300,"title":"2-3"},
            {"degree":3,"startIndex":4,"endIndex":10,"cash":100,"title":"4-10"}]})";

    void SetUp() override {
        Answer("login", R"({"ec":0,"playerid":7})");
        Answer("getPlayerData", R"({"ec":0,"data":{"nickname":"我","openid":"wx-7","totalcash":800}})");
        Answer("getWeekRankWithdrawConfig", std::string(R"({"ec":0,"withdrawConfig":)") + kBands + "}");
        Answer("getWeekRankCanWithdrawData", R"({"ec":0,"data":[]})");
        server_.SetHandler([this](const httplib::Request& req, httplib::Response& res) {
            res.set_content(Reply(req.body), "application/json");
        });
        Setting("QnServerSetting", R"({"servers": [{"package": "com.tarn.blockpuzzle", "url": ")" +
                                       server_.Url("/game") + R"("}]})");
        Quillnet::QnServerManager::timeoutMs = 3'000;
    }
    void TearDown() override {
        GameFixture::TearDown();
        Quillnet::QnServerManager::timeoutMs = 10'000;
    }
    void Configure(app::Options& options) override { options.deviceTime = deviceTime_; }

    std::optional<std::string> deviceTime_;  // the device clock at start (ISO-8601), else the host's

    // The reply to an action (the whole JSON text).
    void Answer(const std::string& action, const std::string& reply) {
        std::lock_guard lock(mutex_);
        answers_[action] = reply;
    }
    // What "rankGet" answers for a board: the caller's entry ("mine", JSON or "null") and the page.
    void Board(const std::string& rankName, const std::string& mine, const std::string& page) {
        std::lock_guard lock(mutex_);
        boards_[rankName] = {mine, page};
    }
    // A page entry.
    static std::string Entry(int playerId, int rank, int value, const std::string& avatar = "") {
        return R"({"playerid":)" + std::to_string(playerId) + R"(,"nickname":"P)" + std::to_string(playerId) +
               R"(","avatarurl":")" + avatar + R"(","rankIndex":)" + std::to_string(rank) + R"(,"value":)" +
               std::to_string(value) + "}";
    }

    // A veteran player, logged in, with the server answering; the start-up exchange is over on return.
    void LaunchWithServer(const std::string& user = kVeteran) {
        Store("UserGameData", user);
        Launch();
        AwaitNetwork();
        CloseStartEnvelope();
    }
    // A veteran's fresh game opens the start envelope over the HUD, which would take the taps.
    void CloseStartEnvelope() {
        if (!Popup<Game::UIStartRedPopup>()) return;
        TarnFramework::PopupManager::Instance()->CloseDialog("UIStartRedPopup");
        Frames(30);
    }
    void AwaitNetwork(double seconds = 5) {
        auto error = app_->automation().RunStep(Json{{"awaitNetwork", seconds}});
        ASSERT_FALSE(error) << *error;
    }
    void Tap(const std::string& name) {
        auto error = app_->automation().RunStep(Json{{"tap", name}});
        ASSERT_FALSE(error) << *error;
    }

    // The bodies of the requests the server got for `action`, oldest first.
    std::vector<Json> Sent(const std::string& action) const {
        std::vector<Json> out;
        for (const auto& r : server_.received()) {
            auto body = engine::ParseJson(r.body);
            if (body && body->is_object() && body->value("action", "") == action) out.push_back(*body);
        }
        return out;
    }
    // "rankGet" requests for a board: the full page, or only the own entry.
    int RankGets(const std::string& rankName, bool onlyMe) const {
        int n = 0;
        for (const Json& b : Sent("rankGet"))
            n += b.value("rankName", "") == rankName && b.contains("beginIndex") != onlyMe;
        return n;
    }

    Quillnet::QnDataManager& Data() { return *Quillnet::QnDataManager::Instance(); }
    Game::RankManager& Ranks() { return *Game::RankManager::Instance(); }
    template <class T>
    T* Popup() {
        for (T* p : app_->engine().FindObjectsOfType<T>())
            if (p->gameObject()->activeInHierarchy()) return p;
        return nullptr;
    }

    LoopbackServer server_;

    // The fixture's answer to a request body.
    std::string Reply(const std::string& body) {
        const Json request = engine::ParseJson(body).value_or(Json::object());
        const std::string action = request.is_object() ? request.value("action", "") : "";
        std::lock_guard lock(mutex_);
        if (action == "rankGet") {
            const auto it = boards_.find(request.value("rankName", ""));
            if (it == boards_.end()) return R"({"ec":0,"mine":null,"data":[]})";
            const bool page = request.contains("beginIndex");
            return R"({"ec":0,"rankName":")" + it->first + R"(","mine":)" + it->second.first + R"(,"data":)" +
                   (page ? it->second.second : "[]") + "}";
        }
        const auto it = answers_.find(action);
        return it == answers_.end() ? R"({"ec":0})" : it->second;
    }

  private:
    std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::map<std::string, std::pair<std::string, std::string>> boards_;
};
