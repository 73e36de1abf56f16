#pragma once
#include "server/QnRequestHelper.h"

namespace Game {

// The game's side of the request layer.
class GameRequestHelper : public Quillnet::QnRequestHelper {};

}  // namespace Game
