#include "game/board/GameSaveDataManager.h"

#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"

namespace Game {

void GameSaveDataManager::OnPreSave() {
    if (!UserGameDataManager::Instance()->IsFinishTutorial() || data.gameProcess == GameProcess::Over) {
        ResetData();
        return;
    }
    GameField* field = GameField::inst.get();
    if (!field) return;  // no board in this scene: the record already holds the game as last saved
    engine::List<SquareSaveData> squares;
    for (Square* sq : field->GetSquares())
        if (sq->block) squares.push_back({sq->id, sq->block->blockColorType});
    data.squareData = squares;
    engine::List<BlockSaveData> pieces;
    for (BlockGroup* g : field->GetCubeGroup()) pieces.push_back({g->Data.id, g->FirstBlockColor()});
    data.blockData = pieces;
}

}  // namespace Game
