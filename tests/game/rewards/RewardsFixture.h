#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/templates/RewardTemplates.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/TimeManager.h"
#include "framework/ui/GameTips.h"
#include "game/rewards/RedEnvelope.h"
#include "platform/TrackManager.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "tests/game/support/GameFixture.h"

// The real game with the cash edition on, driven by taps; money tables and videos chosen by the test.
class RewardsFixture : public GameFixture {
  protected:
    // Fixed amounts make every credit exact: start 17 fen every 300 s, online 9 fen every 180 s, two a day.
    static constexpr const char* kRedConfig =
        R"({"nuserRedSwitch": true, "nuserRedAmount": 188, "nuserTinyAmount": 30,
            "startRedSwitch": true, "startRedCd": 300, "startRedAmountConfigs": [{"min": 17, "max": 17, "weight": 1}],
            "onlineRedCd": 180, "onlineRedMax": 2, "onlineRedAmountConfigs": [{"min": 9, "max": 9, "weight": 1}]})";

    // A player past the lesson, the reward tables above and a short video.
    void LaunchRewards(const std::string& redConfig = kRedConfig, const std::string& user = kVeteran,
                       bool fixedClock = true) {
        Store("GameConfig", GameConfigWith(redConfig));
        Store("UserGameData", user);
        Launch();
        if (fixedClock) UseFixedClock();
        HostSet(R"({"video": "watch", "videoSeconds": 1})");
    }
    // The device clock (and with it the service clock, which has no time source here) runs with the
    // simulated frames from a fixed morning, so waiting out a cooldown takes no real time.
    void UseFixedClock() { SetClock(kMorning); }
    void SetClock(engine::DateTime now) {
        app_->engine().SetDeviceClockStart(now.AddSeconds(-app_->engine().time().unscaledTime));
        TarnFramework::TimeManager::SetNow(app_->engine().DeviceNow());
    }
    static inline const engine::DateTime kMorning = engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0);
    // The shipped configuration with other reward rules (a stored configuration replaces it whole).
    static std::string GameConfigWith(const std::string& redConfig) {
        std::ifstream in(std::filesystem::path(BP_SOURCE_DIR) / "assets/settings/GameConfigDefault.json");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::Json config = (*engine::ParseJson(text))["data"];
        config["redConfig"] = *engine::ParseJson(redConfig);
        return engine::DumpJson(config);
    }
    void HostSet(const std::string& json) { Step({{"host", *engine::ParseJson(json)}}); }
    void Step(const engine::Json& step) {
        if (auto error = app_->automation().RunStep(step)) FAIL() << *error;
    }
    void Tap(const std::string& name) { Step({{"tap", name}}); }
    // A video from request to the close of its reward card, with time to spare.
    void WatchVideo() { Wait(3.5); }

    bool Showing(const std::string& popup) {
        for (const auto& name : TarnFramework::PopupManager::Instance()->ActivePopupNames())
            if (name == popup) return true;
        return false;
    }
    bool Active(const std::string& name) { return engine::GameObject::Find(name) != nullptr; }
    const std::vector<std::string>& Tips() { return TarnFramework::GameTips::Instance()->shown(); }
    bool Tipped(const std::string& text) {
        for (const auto& t : Tips())
            if (t == text) return true;
        return false;
    }
    Quillnet::QnUserData& Account() { return Quillnet::QnDataManager::Instance()->data; }
    // The values uploaded under a key, oldest first.
    std::vector<engine::Json> Uploaded(const std::string& key) {
        std::vector<engine::Json> values;
        for (const auto& u : Quillnet::QnHttpRequest::uploads())
            if (u.key == key) values.push_back(u.value);
        return values;
    }
    // Every "videonum" event sent (they are not uploads of a key, so they are read from the log of requests).
    std::vector<Game::TrackManager::Report> Reports(const std::string& name) {
        std::vector<Game::TrackManager::Report> out;
        for (const auto& r : Game::TrackManager::events())
            if (r.name == name) out.push_back(r);
        return out;
    }
    // The "current_cash" properties set, in yuan.
    std::vector<double> CurrentCash() {
        std::vector<double> out;
        for (const auto& r : Game::TrackManager::events())
            if (r.kind == Game::TrackManager::Kind::UserSet && r.json.contains("current_cash"))
                out.push_back(r.json["current_cash"].get<double>());
        return out;
    }
    int Videos(const std::string& placement) {
        return HostCalls("AdManager.showVideo(\"" + placement + "\")");
    }

    // The envelope button of the game screen, on the HUD's anchor (made here when the HUD has none).
    Game::RedEnvelope* EnvelopeButton() {
        if (auto* button = app_->engine().FindObjectOfType<Game::RedEnvelope>()) return button;
        engine::GameObject* hud = engine::GameObject::Find("GameHud");
        if (!hud) return nullptr;
        engine::RectTransform* anchor =
            engine::RectTransform::Create("redEnvelope", engine::RectTransform::Of(hud));
        anchor->sizeDelta = {120, 120};
        anchor->SetAnchoredPosition({-250, 300});
        app::AttachEnvelopeButton(anchor->gameObject());
        return anchor->gameObject()->GetComponent<Game::RedEnvelope>();
    }
};
