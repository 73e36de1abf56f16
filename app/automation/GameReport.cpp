/*
 * Registers one callback that writes the state of the running game into the dump as JSON. The
 * callback looks up the live objects each time it runs and keeps nothing between runs. Board, tray
 * and layout come from the current GameField, score and combo from the save data, and popups, tips
 * and analytics from their managers. Without a field, board and tray are empty arrays and layout
 * is left out.
 */
#include "app/automation/GameReport.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "framework/popups/PopupManager.h"
#include "framework/ui/GameTips.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"
#include "platform/TrackManager.h"

namespace app {
namespace {

// Where the board's squares and the tray slots are on the screen, in pixels from the top-left corner, so
// that a driver outside the process (real mouse input on a real window) knows where to press.
engine::Json ScreenLayout(const Game::GameField& field) {
    engine::Json layout = engine::Json::object();
    engine::Camera* cam = engine::Camera::main();
    // Without a camera the layout is an empty object, with neither squares nor slots.
    if (!cam) return layout;
    const float height = engine::Engine::Current().screenSize().y;
    auto point = [&](const engine::Transform* t) {
        const engine::Vec2 p = cam->WorldToScreenPoint(t->position()).xy();
        // Screen y grows upwards here, so it is flipped: on a screen 1280 high, y = 1000 becomes
        // 280.
        return engine::Json::array({std::lround(p.x), std::lround(height - p.y)});
    };
    engine::Json squares = engine::Json::array(), slots = engine::Json::array();
    for (Game::Square* sq : field.GetSquares()) squares.push_back(point(sq->transform()));
    for (engine::Transform* slot : field.touchFields) slots.push_back(point(slot));
    layout["squares"] = std::move(squares);
    layout["slots"] = std::move(slots);
    return layout;
}

}  // namespace

void AddReport(Dump& dump) {
    dump.Add([](engine::Json& out) {
        engine::Json board = engine::Json::array();
        engine::Json tray = engine::Json::array();
        if (Game::GameField* field = Game::GameField::inst.get()) {
            // One number per square, in the order of GetSquares: the block's colour type, or -1
            // for an empty square.
            for (Game::Square* sq : field->GetSquares())
                board.push_back(sq->block ? static_cast<int>(sq->block->blockColorType) : -1);
            // Going slot by slot keeps the entries in slot order. An empty slot adds nothing: with
            // pieces in slots 0 and 2 the tray has two entries, told apart by "slot".
            for (std::size_t slot = 0; slot < field->touchFields.size(); ++slot)
                for (Game::BlockGroup* g : field->GetCubeGroup())
                    if (g->transform()->parent() == field->touchFields[slot])
                        tray.push_back({{"slot", slot},
                                        {"shape", g->Data.id},
                                        {"color", static_cast<int>(g->FirstBlockColor())},
                                        {"status", static_cast<int>(g->Status)}});
        }
        if (Game::GameField* field = Game::GameField::inst.get()) out["layout"] = ScreenLayout(*field);
        out["board"] = board;
        out["tray"] = tray;
        // Read outside the field check, so score and combo are reported without a board too.
        const auto& save = Game::GameSaveDataManager::Instance()->data;
        out["score"] = save.curScore;
        out["combo"] = save.continueCrush;
        out["process"] = static_cast<int>(Game::GameDataManager::gameProcess());
        engine::Json popups = engine::Json::array();
        for (auto& name : TarnFramework::PopupManager::Instance()->ActivePopupNames()) popups.push_back(name);
        out["popups"] = popups;
        engine::Json tips = engine::Json::array();
        for (auto& t : TarnFramework::GameTips::Instance()->shown()) tips.push_back(t);
        out["tips"] = tips;
        engine::Json analytics = engine::Json::array();
        for (auto& r : Game::TrackManager::events()) analytics.push_back(Game::TrackManager::HostText(r));
        out["analytics"] = analytics;
    });
}

}  // namespace app
