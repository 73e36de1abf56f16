#include "game/board/GameSaveDataManager.h"

#include "game/board/Block.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"
#include "game/data/UserGameDataManager.h"

namespace Game {

bool GameSaveDataManager::Resumable() {
    return UserGameDataManager::Instance()->IsFinishTutorial() && data.gameProcess != GameProcess::Over;
}

void GameSaveDataManager::OnPreSave() {
    if (!Resumable()) {
        ResetData();
        return;
    }
    // Only the board that plays this very record writes into it. After a reset (a finished game, a log-off)
    // the board still shows the old game until the next one starts; that board is not this record's game.
    GameField* field = GameField::inst.get();
    if (!field || !field->PlaysRecord(data)) return;
    engine::List<SquareSaveData> squares;
    for (Square* sq : field->GetSquares())
        if (sq->block) squares.push_back({sq->id, sq->block->blockColorType});
    data.squareData = squares;
    engine::List<BlockSaveData> pieces;
    for (auto& g : field->CubeGroups())
        if (g) pieces.push_back({g->Data.id, g->FirstBlockColor()});
    data.blockData = pieces;
}

void GameSaveDataManager::LateUpdate() {
    if (!savePending_) return;
    savePending_ = false;
    SaveProgress();
}

// Leaving between the ending drop and the end screen must not zero the score that screen is about to show.
void GameSaveDataManager::OnApplicationPause(bool paused) {
    if (paused && !Resumable() && !IsClearingAll() && IsAutoSave())
        SaveProgress();
    else
        DataSingleton::OnApplicationPause(paused);
}

void GameSaveDataManager::OnApplicationQuit() {
    if (!Resumable() && !IsClearingAll() && IsAutoSave())
        SaveProgress();
    else
        DataSingleton::OnApplicationQuit();
}

// What a save stores, without resetting the live record of a game that just ended: its end screen opens
// later and shows its score, and a restart uploads it.
void GameSaveDataManager::SaveProgress() {
    if (Resumable()) {
        Save();
        return;
    }
    if (engine::SaveStore* store = engine::Engine::Current().saveStore())
        store->Save(DataName(), engine::DumpJson(engine::ToJson(Default())));
}

}  // namespace Game
