#include "app/automation/GameReport.h"

#include "framework/popups/PopupManager.h"
#include "framework/ui/GameTips.h"
#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Square.h"
#include "game/flow/GameDataManager.h"
#include "platform/TrackManager.h"

namespace app {

void AddReport(Dump& dump) {
    dump.Add([](engine::Json& out) {
        engine::Json board = engine::Json::array();
        engine::Json tray = engine::Json::array();
        if (Game::GameField* field = Game::GameField::inst.get()) {
            for (Game::Square* sq : field->GetSquares())
                board.push_back(sq->block ? static_cast<int>(sq->block->blockColorType) : -1);
            for (std::size_t slot = 0; slot < field->touchFields.size(); ++slot)
                for (Game::BlockGroup* g : field->GetCubeGroup())
                    if (g->transform()->parent() == field->touchFields[slot])
                        tray.push_back({{"slot", slot},
                                        {"shape", g->Data.id},
                                        {"color", static_cast<int>(g->FirstBlockColor())},
                                        {"status", static_cast<int>(g->Status)}});
        }
        out["board"] = board;
        out["tray"] = tray;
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
