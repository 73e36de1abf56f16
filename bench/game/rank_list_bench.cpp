// A leaderboard tab scrolling through a long board: one game frame (layout, the recycling list moving and
// refilling its rows, avatars from the shared cache) plus building the popup canvas's draw list, with the
// heap allocations per frame counted. The page sizes show that the cost follows the rows in view, not the
// rows in the board.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/runner/App.h"
#include "bench/support/AllocationCounter.h"
#include "engine/render/DrawList.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/ListView.h"
#include "engine/ui/UiCanvas.h"
#include "framework/popups/PopupManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/RankAvatars.h"
#include "game/rank/RankPanel.h"
#include "server/QnDataManager.h"

namespace {

struct TempData {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bp-bench-" + std::to_string(std::random_device{}()));
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct ScrollingBoard {
    TempData data;
    std::unique_ptr<app::App> game;
    engine::ListView* list = nullptr;
    engine::UiCanvas* canvas = nullptr;
    engine::DrawList draw;
    float y = 0;

    explicit ScrollingBoard(int rows) {
        {
            // A player past the lesson: no guide runs under the board.
            auto store = engine::SaveStore::Open(data.path / "save.db");
            if (!store) throw std::runtime_error("no save store");
            store->Save("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1]})");
        }
        app::Options o;
        o.headless = true;
        o.dataDir = data.path;
        o.scene = 1;
        o.seed = 3;
        game = std::make_unique<app::App>(o);
        std::string error;
        if (!game->Start(error)) throw std::runtime_error(error);
        game->automation().StepFrames(5);
        Game::UserGameDataManager::Instance()->data.isOpenRank = true;
        auto* popups = TarnFramework::PopupManager::Instance();
        auto* panel = popups->Show<Game::RankPanel>();
        game->automation().StepFrames(30);
        // The board as a reply would bring it; every player's avatar already kept.
        auto* server = Quillnet::QnDataManager::Instance();
        std::vector<Quillnet::QnRankData> page;
        auto avatar = std::make_shared<engine::Image>(96, 96, engine::Rgba8{120, 160, 220, 255});
        for (int i = 0; i < rows; ++i) {
            page.push_back(
                {1000 + i, "玩家" + std::to_string(i), "http://127.0.0.1:9/a.png", i + 1, 100000 - i});
            Game::RankAvatars::Store(1000 + i, avatar);
        }
        server->rankDatas["weeklyBestScore"] = page;
        server->myRankDatas["weeklyBestScore"] = {7, "我", "", 12, 500};
        Quillnet::QnDataManager::onGetRankData.Invoke(false);
        list = panel->weeklyLeaderboard->scrollView.get();
        canvas = popups->dialogCanvas.get();
        draw.Reserve(512);
        for (int i = 0; i < 60; ++i) Frame();  // warm the pools and caches
    }
    // The list moves by a finger's worth each frame, wrapping at the end of the board.
    void Frame() {
        y += 37;
        if (y > list->contentHeight() - 600) y = 0;
        list->content->SetAnchoredPosition({0, y});
        game->automation().StepFrames(1);
        draw.Clear();
        canvas->DrawLayer(draw);
    }
};

void BM_RankListScroll(benchmark::State& state) {
    ScrollingBoard board(static_cast<int>(state.range(0)));
    uint64_t allocs = 0;
    for (auto _ : state) {
        bench::StartCountingAllocations();
        board.Frame();
        allocs += bench::StopCountingAllocations();
        benchmark::DoNotOptimize(board.draw.size());
    }
    state.counters["liveRows"] = board.list->liveRowCount();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RankListScroll)->Arg(50)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
