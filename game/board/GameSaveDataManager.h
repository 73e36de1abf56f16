#pragma once
#include "framework/data/DataSingleton.h"
#include "game/board/GameSaveData.h"

namespace Game {

// Owns the saved game; the board and the tray are written into it just before each save.
class GameSaveDataManager : public TarnFramework::DataSingleton<GameSaveDataManager, GameSaveData> {
  public:
    GameSaveData Default() override { return GameSaveData{}; }

  protected:
    void OnPreSave() override;
};

}  // namespace Game
