#pragma once
#include "framework/data/DataSingleton.h"
#include "game/board/GameSaveData.h"

namespace Game {

// Owns the saved game; the board and the tray are written into it just before each save.
class GameSaveDataManager : public TarnFramework::DataSingleton<GameSaveDataManager, GameSaveData> {
  public:
    GameSaveData Default() override { return GameSaveData{}; }

    // Stores the game in progress at the end of this frame. Called after every drop, so a crash, a power
    // cut or an OS kill loses at most the frame of the drop; several requests in one frame make one write.
    void SaveSoon() { savePending_ = true; }
    // Whether the record holds a game that may be resumed: the tutorial is finished and the game has not
    // ended. Any other record is stored as a fresh game.
    bool Resumable();

  protected:
    void OnPreSave() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void SaveProgress();
    bool savePending_ = false;
};

}  // namespace Game
