// One frame of the game scene at 450x800, headless, drawn by the software renderer: a full board (64 blocks),
// the tray's three pieces, a HUD of labels and the game-over dialog open.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/art/GameArt.h"
#include "app/runner/App.h"
#include "engine/render/Png.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/store/SaveStore.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "framework/popups/PopupManager.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"
#include "game/screens/PassBorderUI.h"

namespace {

struct TempData {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("bp-bench-" + std::to_string(std::random_device{}()));
    ~TempData() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

engine::RectTransform* Node(const char* name, engine::RectTransform* parent, engine::Vec2 anchor,
                            engine::Vec2 pos, engine::Vec2 size) {
    engine::RectTransform* rt = engine::RectTransform::Create(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::Text* Label(const char* name, engine::RectTransform* parent, engine::Vec2 anchor, engine::Vec2 pos,
                    engine::Vec2 size, std::string text, int fontSize) {
    auto* t = Node(name, parent, anchor, pos, size)->gameObject()->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    t->outline = engine::TextOutline{engine::Color(0.1f, 0.1f, 0.3f, 1), 2};
    return t;
}

// The HUD: score, best and coins.
void BuildHud() {
    engine::RectTransform* hud = engine::RectTransform::Create("BenchHud");
    hud->gameObject()->AddComponent<engine::UiCanvas>()->sortingOrder = 10;
    hud->gameObject()->AddComponent<engine::CanvasScaler>();
    const engine::Vec2 top{0.5f, 1};
    Label("score", hud, top, {0, -150}, {400, 90}, "12,340", 72);
    Label("best", hud, top, {0, -70}, {400, 50}, "最高分 98,765", 34);
    Label("coins", hud, {0, 1}, {110, -60}, {180, 50}, "× 250", 32);
}

// Stands in for the game-over dialog when the game's popups are not available: a title, a message and two
// buttons over a dimmed screen.
void BuildPopupStandIn() {
    const app::GameArt& art = app::GameArt::Get();
    const engine::Vec2 top{0.5f, 1};
    engine::RectTransform* popup = engine::RectTransform::Create("BenchPopup");
    popup->gameObject()->AddComponent<engine::UiCanvas>()->sortingOrder = 20;
    popup->gameObject()->AddComponent<engine::CanvasScaler>();
    engine::RectTransform* dim = engine::RectTransform::Create("dim", popup);
    dim->Stretch();
    dim->gameObject()->AddComponent<engine::UiImage>()->color = engine::Color(0, 0, 0.1f, 0.55f);
    const engine::Vec2 mid{0.5f, 0.5f};
    // The dialog the cheap way: flat rounded face and title band, with only the rim from a 9-sliced sprite.
    auto flat = [](engine::RectTransform* rt, engine::Color c, float radius) {
        auto* img = rt->gameObject()->AddComponent<engine::UiImage>();
        img->color = c;
        img->cornerRadius = radius;
    };
    flat(Node("shadow", popup, mid, {0, 26}, {600, 720}), engine::Color(0.05f, 0.03f, 0.2f, 0.35f), 40);
    engine::RectTransform* panel = Node("panel", popup, mid, {0, 40}, {600, 720});
    flat(panel, app::palette::kPopupFaceTop, 40);
    flat(Node("band", panel, top, {0, -62}, {552, 100}), app::palette::kPopupRim, 28);
    engine::RectTransform* frame = engine::RectTransform::Create("frame", panel);
    frame->Stretch();
    auto* rim = frame->gameObject()->AddComponent<engine::UiImage>();
    rim->sprite = art.popupFrame;
    rim->type = engine::UiImage::Type::Sliced;
    rim->fillCenter = false;
    const float b = app::GameArt::kPopupFrameBorder;
    rim->border = {b, b, b, b};
    Label("title", panel, top, {0, -55}, {500, 80}, "游戏结束", 52);
    engine::Text* message =
        Label("message", panel, mid, {0, 90}, {500, 160}, "本局得分 12,340\n再接再厉！", 40);
    message->color = app::palette::kPopupRim;
    message->outline.reset();
    const char* captions[] = {"再来一局", "复活"};
    const app::palette::ButtonColor colours[] = {app::palette::ButtonColor::Green,
                                                 app::palette::ButtonColor::Orange};
    for (int i = 0; i < 2; ++i) {
        engine::RectTransform* b = Node("button", panel, mid, {0, -110.f - i * 130.f}, {280, 104});
        b->gameObject()->AddComponent<engine::UiImage>()->sprite = art.Button(colours[i]);
        Label("caption", b, mid, {0, 4}, {260, 90}, captions[i], 40);
    }
}

struct GameFrame {
    TempData data;
    std::unique_ptr<app::App> game;
    engine::SoftwareRenderer renderer;
    engine::Image target{450, 800};
    bool realPopup = false;

    GameFrame() {
        {
            // A player past the lesson: the frame is a game's, without the lesson's guide over it.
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
        for (Game::Square* sq : Game::GameField::inst->GetSquares())
            if (!sq->block)
                sq->SpawnBlock(Game::BlockType::Normal, static_cast<Game::BlockColorType>(sq->id % 5));
        BuildHud();
        // The game's own game-over dialog, opened through its popup layer and left to finish opening.
        auto* popups = TarnFramework::PopupManager::Instance();
        realPopup = popups && popups->Show<Game::PassBorderUI>();
        if (!realPopup) BuildPopupStandIn();
        game->automation().StepFrames(30);
        for (int i = 0; i < 3; ++i) Frame(Work::Render);  // warm the caches
        if (const char* dir = std::getenv("BP_SCREENSHOT_DIR"); dir && *dir)
            engine::SavePng(target, (std::filesystem::path(dir) / "bench-frame.png").string());
    }
    enum class Work { Update, Compose, Render };
    void Frame(Work work) {
        game->engine().Step(1.0f / 60);
        if (work == Work::Update) return;  // a headless run composes only on request
        game->ComposeFrame();
        if (work == Work::Render) renderer.Render(game->frame(), engine::Color::Black(), target);
    }
};

GameFrame& Scene() {
    static GameFrame f;
    return f;
}

void Report(benchmark::State& state, GameFrame& f) {
    const auto& s = f.game->compositor().stats();
    state.counters["cmds"] = static_cast<double>(f.game->frame().size());
    state.counters["sprites"] = s.sprites;
    state.counters["layers"] = s.layers;
    state.counters["text_misses"] = static_cast<double>(f.renderer.Text().stats().misses);
    state.counters["game_popup"] = f.realPopup ? 1 : 0;
}

// The engine frame of the game scene as a headless run has it: update, routines, tweens, no drawing.
void BM_GameFrameHeadless(benchmark::State& state) {
    GameFrame& f = Scene();
    for (auto _ : state) f.Frame(GameFrame::Work::Update);
    state.counters["objects"] = static_cast<double>(f.game->engine().objectCount());
}

// Update, composing and presenting, as a windowed frame before the GPU draws it.
void BM_GameFrameUpdateAndCompose(benchmark::State& state) {
    GameFrame& f = Scene();
    for (auto _ : state) f.Frame(GameFrame::Work::Compose);
    Report(state, f);
}

// The whole frame: update, compose, and drawing every pixel in software.
void BM_GameFrameWithSoftwareRender(benchmark::State& state) {
    GameFrame& f = Scene();
    f.renderer.Text().ResetStats();
    for (auto _ : state) {
        f.Frame(GameFrame::Work::Render);
        benchmark::DoNotOptimize(f.target.data());
    }
    Report(state, f);
}

BENCHMARK(BM_GameFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameUpdateAndCompose)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameFrameWithSoftwareRender)->Unit(benchmark::kMillisecond);

}  // namespace
