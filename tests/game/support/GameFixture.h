#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/automation/BoardDriver.h"
#include "app/host/HostScreenView.h"
#include "app/runner/App.h"
#include "engine/host/SimulatedHost.h"
#include "engine/store/SaveStore.h"
#include "framework/audio/AudioManager.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "tests/support/TempDir.h"

// Runs the real game (start-up hooks, game scene, templates, assets) headless on a fresh data directory.
// Records written with Store() before Launch() are what the game finds, as after an earlier run.
class GameFixture : public ::testing::Test {
  protected:
    // A player who has finished the lesson, so games are saved and the tray refills.
    static constexpr const char* kVeteran = R"({"tutorialStep": 1, "courseFlags": [0, 1]})";

    void TearDown() override { app_.reset(); }
    // A test's own options for the next Launch() (screen size, host set-up).
    virtual void Configure(app::Options& /*options*/) {}

    void Store(const std::string& key, const std::string& json) {
        auto store = engine::SaveStore::Open(data_->path / "save.db");
        ASSERT_TRUE(store && store->Save(key, json));
    }
    void Setting(const std::string& name, const std::string& json) {
        std::ofstream(settings_.path / (name + ".json")) << json;
    }
    // Starts the application with the game scene, as its start button would; `adjust` changes the options
    // last (a test's own frame length, screen size or host file).
    void Launch(uint64_t seed = 7, const std::function<void(app::Options&)>& adjust = {}) {
        // No game server and no time source unless a test sets them: a server on this machine must not
        // change what the game does.
        if (!std::filesystem::exists(settings_.path / "QnServerSetting.json"))
            Setting("QnServerSetting", R"({"servers": []})");
        if (!std::filesystem::exists(settings_.path / "TimeSetting.json"))
            Setting("TimeSetting", R"({"url": ""})");
        app::Options o;
        o.headless = true;
        o.dataDir = data_->path;
        o.settingsDir = settings_.path;
        o.seed = seed;
        o.scene = 1;
        Configure(o);
        if (adjust) adjust(o);
        app_ = std::make_unique<app::App>(o);
        std::string error;
        ASSERT_TRUE(app_->Start(error)) << error;
        Frames(3);
        ASSERT_TRUE(Game::GameField::inst) << "the game scene did not start";
    }
    // Leaves the application (quit saves every record) and starts it again on the same data.
    void Relaunch(uint64_t seed = 8) {
        app_.reset();
        Launch(seed);
    }
    // Quits the application; the data directory stays for the next Launch().
    void Quit() { app_.reset(); }
    // A record as the store file holds it, read through a connection of its own (as after a kill, or by
    // the next run). Null when the key is missing or the value is not JSON.
    engine::Json StoredJson(const std::string& key) {
        auto store = engine::SaveStore::Open(data_->path / "save.db");
        auto text = store ? store->Load(key) : std::nullopt;
        auto json = text ? engine::ParseJson(*text) : std::nullopt;
        return json ? *json : engine::Json();
    }
    void Frames(int n) { app_->automation().StepFrames(n); }
    void Wait(double seconds) { app_->automation().StepSeconds(seconds); }
    void Drag(int slot, int square) {
        auto error = app::BoardDriver(app_->automation()).Drag(slot, square);
        ASSERT_FALSE(error) << *error;
    }

    Game::GameField& Field() { return *Game::GameField::inst; }
    Game::Square* Sq(int id) { return Field().GetSquares()[static_cast<std::size_t>(id)]; }
    Game::BlockGroup* Slot(int slot) { return app::BoardDriver(app_->automation()).PieceInSlot(slot); }
    Game::GameSaveData& Save() { return Game::GameSaveDataManager::Instance()->data; }
    Game::UserGameData& User() { return Game::UserGameDataManager::Instance()->data; }
    engine::SaveStore& StoreNow() { return *app_->engine().saveStore(); }
    const std::vector<std::string>& Sounds() {
        return TarnFramework::AudioManager::Instance()->playedSounds();
    }
    bool Played(const std::string& key) {
        for (auto& s : Sounds())
            if (s == key) return true;
        return false;
    }
    // How often the simulated host was called exactly so ("AdManager.showVideo(\"Revival\")").
    int HostCalls(const std::string& call) {
        int n = 0;
        for (auto& c : Host().calls()) n += c == call;
        return n;
    }
    engine::SimulatedHost& Host() { return *app::CurrentSimulatedHost(); }
    int Filled() {
        int n = 0;
        for (auto* sq : Field().GetSquares()) n += sq->block ? 1 : 0;
        return n;
    }
    // A saved game with these square ids filled (blue) and this tray (shape ids, green).
    static std::string SavedGame(const std::vector<int>& squares, const std::vector<int>& shapes,
                                 int score = 0, const std::string& extra = "") {
        std::string s =
            R"({"validColors": [0, 1, 2], "curScore": )" + std::to_string(score) + R"(, "squareData": [)";
        for (std::size_t i = 0; i < squares.size(); ++i)
            s +=
                (i ? "," : "") + std::string(R"({"id":)") + std::to_string(squares[i]) + R"(,"colorType":0})";
        s += R"(], "blockData": [)";
        for (std::size_t i = 0; i < shapes.size(); ++i)
            s += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(shapes[i]) + R"(,"colorType":1})";
        return s + "]" + extra + "}";
    }
    static std::vector<int> Row(int r, std::initializer_list<int> skipCols = {}) {
        std::vector<int> ids;
        for (int c = 0; c < 8; ++c)
            if (std::find(skipCols.begin(), skipCols.end(), c) == skipCols.end()) ids.push_back(r * 8 + c);
        return ids;
    }
    static std::vector<int> Col(int c, std::initializer_list<int> skipRows = {}) {
        std::vector<int> ids;
        for (int r = 0; r < 8; ++r)
            if (std::find(skipRows.begin(), skipRows.end(), r) == skipRows.end()) ids.push_back(r * 8 + c);
        return ids;
    }
    // Two holes in every row and column, none next to another: a single block fits without completing a
    // line, and nothing larger fits anywhere.
    static std::vector<int> ScatteredHoles() {
        std::vector<int> ids;
        for (int i = 0; i < 64; ++i)
            if (i % 8 != i / 8 && i % 8 != (i / 8 + 4) % 8) ids.push_back(i);
        return ids;
    }
    static std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
        for (int x : b)
            if (std::find(a.begin(), a.end(), x) == a.end()) a.push_back(x);
        return a;
    }

    // A new, empty data directory, as on another device.
    void FreshData() {
        app_.reset();
        data_ = std::make_unique<TempDir>();
    }

    std::unique_ptr<TempDir> data_ = std::make_unique<TempDir>();
    TempDir settings_;
    std::unique_ptr<app::App> app_;
};
