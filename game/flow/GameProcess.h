/*
 * Stages of a game, with explicit 32-bit values that stay put when another stage is added.
 */
#pragma once
#include <cstdint>

namespace Game {

enum class GameProcess : int32_t { OutOfGame = 0, Gameing = 1, Revival = 2, Over = 3 };

}  // namespace Game
