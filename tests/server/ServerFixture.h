#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/Application.h"
#include "framework/assets/ResManager.h"
#include "platform/PlatformDataHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnServerSetting.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/NetPump.h"

// A game-server client talking to a loopback server: the settings point at it, and the test reads what
// arrived and sets what comes back.
class ServerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        UseServers({{engine::Application::identifier(), server_.Url("/game"), 0, 0}});
        engine_ = std::make_unique<engine::Engine>();
    }
    void TearDown() override {
        engine_.reset();
        TarnFramework::ResManager::SetContent({});
    }
    static void UseServers(std::vector<Quillnet::QnServer> servers) {
        TarnFramework::ResManager::SetContent([servers](TarnFramework::ResManager& r) {
            auto setting = std::make_shared<Quillnet::QnServerSetting>();
            setting->name = "QnServerSetting";
            setting->servers = servers;
            r.AddSettings(setting);
        });
    }
    void Pump() { ASSERT_TRUE(PumpNetwork(*engine_)) << "requests still in flight"; }
    // The bodies that arrived, as JSON, in arrival order.
    std::vector<engine::Json> Bodies() const {
        std::vector<engine::Json> out;
        for (const auto& r : server_.received())
            out.push_back(engine::ParseJson(r.body).value_or(engine::Json()));
        return out;
    }
    // Actions in the order the client sent them (its log), which concurrent arrival may not keep.
    std::vector<std::string> SentActions() const {
        std::vector<std::string> out;
        for (const std::string& line : log_.lines) {
            const std::string prefix = "网络请求:";
            if (line.rfind(prefix, 0) != 0) continue;
            auto body = engine::ParseJson(line.substr(prefix.size()));
            out.push_back(body ? body->value("action", std::string()) : std::string("?"));
        }
        return out;
    }
    Quillnet::QnUserData& Account() { return Quillnet::QnDataManager::Instance()->data; }

    LogCapture log_;
    LoopbackServer server_;  // outlives the engine, so the client's connections close first
    std::unique_ptr<engine::Engine> engine_;
};
