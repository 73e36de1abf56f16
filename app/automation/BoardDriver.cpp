/*
 * Plays pieces by feeding pointer events to the engine's input, one per frame, and reading the
 * scene back between them. Drag runs the whole sequence of Press, MoveTo and Release; a caller
 * that uses the parts must keep that order. held_ is the piece taken by Press until Release clears
 * it, and pointer_ is the last drag position sent, which MoveTo starts from and Release reuses.
 * Failures come back as text.
 */
#include "app/automation/BoardDriver.h"

#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/board/Block.h"
#include "game/board/BlockGroup.h"
#include "game/board/GameField.h"
#include "game/board/Square.h"

namespace app {
namespace {
constexpr int kApproachFrames = 6;
constexpr int kCorrections = 6;
constexpr float kTolerance = 0.04f;  // world units
}  // namespace

// A piece belongs to a slot when its transform hangs directly under that slot's touch field. A
// slot out of range and an empty one both give null.
Game::BlockGroup* BoardDriver::PieceIn(const Game::GameField& field, int slot) {
    if (slot < 0 || slot >= static_cast<int>(field.touchFields.size())) return nullptr;
    for (auto& g : field.CubeGroups())
        if (g && g->transform()->parent() == field.touchFields[static_cast<std::size_t>(slot)])
            return g.get();
    return nullptr;
}

Game::BlockGroup* BoardDriver::PieceInSlot(int slot) const {
    Game::GameField* field = Game::GameField::inst.get();
    return field ? PieceIn(*field, slot) : nullptr;
}

// Without a camera this gives (0, 0), which is itself a valid position, so Press checks for a
// camera first.
engine::Vec2 BoardDriver::ToScreen(engine::Vec3 world) const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->WorldToScreenPoint(world).xy() : engine::Vec2{};
}

// Running a frame after each event lets the game react before the next position is worked out.
void BoardDriver::Pointer(int phase, engine::Vec2 screen) {
    run_.engine().input().QueuePointer(static_cast<engine::Input::PointerPhase>(phase), screen);
    run_.StepFrames(1);
}

std::optional<std::string> BoardDriver::Press(int slot) {
    if (!Game::GameField::inst) return "there is no board in this scene";
    if (!engine::Camera::main()) return "no camera";
    Game::BlockGroup* piece = PieceInSlot(slot);
    if (!piece) return "no piece in tray slot " + std::to_string(slot);
    held_ = piece;
    pointer_ = ToScreen(piece->transform()->position());
    Pointer(static_cast<int>(engine::Input::PointerPhase::Down), pointer_);
    return std::nullopt;
}

std::optional<std::string> BoardDriver::MoveTo(int square) {
    Game::GameField* field = Game::GameField::inst.get();
    if (!field) return "there is no board in this scene";
    if (square < 0 || square >= Game::squareCount) return "no square " + std::to_string(square);
    const engine::Vec3 target =
        field->GetSquares()[static_cast<std::size_t>(square)]->transform()->position();
    auto firstBlock = [&]() -> std::optional<engine::Vec3> {
        if (!held_ || held_->cubes.empty()) return std::nullopt;
        return held_->cubes.front()->transform()->position();
    };
    // Aim the pivot so that the first block lands on the target, then close in on it.
    if (auto b = firstBlock()) {
        // The offset runs from pivot to first block. With the block one unit right of the pivot
        // and the target at x = 3, the pivot is aimed at x = 2.
        const engine::Vec3 offset = *b - held_->transform()->position();
        const engine::Vec2 goal = ToScreen(target - offset);
        const engine::Vec2 start = pointer_;
        for (int i = 1; i <= kApproachFrames; ++i) {
            // A goal 60 pixels away is reached in six steps of 10.
            pointer_ = start + (goal - start) * (static_cast<float>(i) / kApproachFrames);
            Pointer(static_cast<int>(engine::Input::PointerPhase::Move), pointer_);
        }
    }
    for (int i = 0; i < kCorrections; ++i) {
        auto b = firstBlock();
        if (!b) break;
        const engine::Vec3 error = target - *b;
        if (std::fabs(error.x) < kTolerance && std::fabs(error.y) < kTolerance) break;
        // Shifts the pointer by the gap still measured on the screen, so a constant distance
        // between pointer and piece cancels out. The limited count keeps a piece that does not
        // follow from holding the loop forever.
        pointer_ = pointer_ + (ToScreen(target) - ToScreen(*b));
        Pointer(static_cast<int>(engine::Input::PointerPhase::Move), pointer_);
    }
    return std::nullopt;
}

void BoardDriver::MovePointerTo(engine::Vec3 world) {
    pointer_ = ToScreen(world);
    Pointer(static_cast<int>(engine::Input::PointerPhase::Move), pointer_);
}

void BoardDriver::Release() {
    Pointer(static_cast<int>(engine::Input::PointerPhase::Up), pointer_);
    held_.reset();
}

std::optional<std::string> BoardDriver::Tap(const std::string& objectName) {
    engine::GameObject* target = engine::GameObject::Find(objectName);
    if (!target) return "no active object named \"" + objectName + "\"";
    const auto centre = engine::FindUiObjectScreenCenter(target);
    if (!centre) return "\"" + objectName + "\" is not a UI object";
    Pointer(static_cast<int>(engine::Input::PointerPhase::Down), *centre);
    Pointer(static_cast<int>(engine::Input::PointerPhase::Up), *centre);
    return std::nullopt;
}

// The square is checked before the press, so a bad number leaves the piece untouched. After a
// successful press Release runs even if MoveTo failed; otherwise the pointer would stay down.
std::optional<std::string> BoardDriver::Drag(int slot, int square) {
    if (square < 0 || square >= Game::squareCount) return "no square " + std::to_string(square);
    if (auto error = Press(slot)) return error;
    auto error = MoveTo(square);
    Release();
    return error;
}

}  // namespace app
