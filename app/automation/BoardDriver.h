#pragma once
#include <optional>
#include <string>

#include "app/runner/Automation.h"

namespace Game {
class BlockGroup;
class GameField;
}  // namespace Game

namespace app {

// Plays pieces through the real pointer path, as a finger would: press on the piece, move over the
// board, correct until the piece's first block is over the wanted square, release.
class BoardDriver {
  public:
    explicit BoardDriver(Automation& run) : run_(run) {}

    // Error text, or nullopt when the drag was carried out (whether or not the piece was put down).
    std::optional<std::string> Drag(int slot, int square);
    // The same in parts: press on the piece, hold it with its first block over a square, let go.
    std::optional<std::string> Press(int slot);
    std::optional<std::string> MoveTo(int square);
    // Moves the pointer to a world position without aiming the piece.
    void MovePointerTo(engine::Vec3 world);
    void Release();
    // Presses the first active UI object with that name (a button) through the real input path.
    std::optional<std::string> Tap(const std::string& objectName);
    Game::BlockGroup* PieceInSlot(int slot) const;
    static Game::BlockGroup* PieceIn(const Game::GameField& field, int slot);

  private:
    engine::Vec2 ToScreen(engine::Vec3 world) const;
    void Pointer(int phase, engine::Vec2 screen);
    Automation& run_;
    engine::Ref<Game::BlockGroup> held_;
    engine::Vec2 pointer_{};
};

}  // namespace app
