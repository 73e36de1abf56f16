#pragma once
// Runs the game screen with a chosen screen size and simulated host, and reaches the end screens.
#include <cstdlib>
#include <fstream>

#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupManager.h"
#include "game/screens/GameUIManager.h"
#include "server/QnDataManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/Frames.h"

class ScreensFixture : public GameFixture {
  protected:
    int width_ = 450, height_ = 800;
    // The simulated host's set-up: short videos that are watched, unless a test says otherwise.
    engine::Json host_ = {{"video", "watch"}, {"videoSeconds", 1}};

    void Configure(app::Options& o) override {
        o.width = width_;
        o.height = height_;
        const auto file = settings_.path / "host.json";
        std::ofstream(file) << engine::DumpJson(host_);
        o.hostFile = file;
    }
    void PlainEdition() { host_["data"] = {{"kIsRedVersion", false}}; }

    // Keeps the frame as a PNG when BP_SCREENSHOT_DIR names a directory.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("BP_SCREENSHOT_DIR");
        if (!dir || !*dir) return;
        app_->PresentFrame();
        KeptFrame(app_->display()->ReadPixels(), name);
    }

    Game::GameUIManager& Hud() { return *Game::GameUIManager::inst; }
    bool PopupOpen(const std::string& name) {
        for (const std::string& n : TarnFramework::PopupManager::Instance()->ActivePopupNames())
            if (n == name) return true;
        return false;
    }
    // The pooled popup of that class, open or not (without opening it).
    template <class T>
    T* Popup() {
        engine::Transform* layer = TarnFramework::PopupManager::Instance()->dialogCanvas->transform();
        for (T* popup : app_->engine().FindObjectsOfType<T>(true))
            if (popup->transform()->parent() == layer) return popup;  // not the template's prototype
        return nullptr;
    }
    bool Tap(const std::string& name) {
        auto error = app::BoardDriver(app_->automation()).Tap(name);
        if (error) ADD_FAILURE() << *error;
        return !error;
    }
    // Active in the scene (and its parents).
    bool Shown(const engine::Ref<engine::GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    // A jam waiting for one drop: every row and column has two holes, the tray a single block (which fits
    // a hole without completing a line) and a 3 x 3 square (which fits nowhere).
    void LaunchAboutToJam(int score, const std::string& extra = "", const std::string& user = kVeteran) {
        Store("UserGameData", user);
        Store("GameSaveData", SavedGame(ScatteredHoles(), {1, 13}, score, extra));
        Launch();
    }
    // Puts the single block into the first hole: no piece fits afterwards.
    void Jam() { Drag(0, 0); }
    // The balance and withdrawal data the game server would send.
    void WithdrawTiers(std::vector<Quillnet::QnWithdrawConfig> tiers, int videoNum, int totalCash) {
        auto* server = Quillnet::QnDataManager::Instance();
        server->withdrawConfigs = std::move(tiers);
        server->data.videoNum = videoNum;
        server->data.totalCash = totalCash;
    }
};
