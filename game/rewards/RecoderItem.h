#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/rewards/RecordData.h"

namespace Game {

// One line of the record screen: amount, state and time, with a marker for weekly prizes.
class RecoderItem : public engine::Component {
  public:
    engine::Ref<engine::GameObject> weeklyTag;
    engine::Ref<engine::Text> txtCash;
    engine::Ref<engine::Text> txtStatus;
    engine::Ref<engine::Text> txtTime;

    void Inits(const RecordData& data);
    // The text of a withdrawal state; empty for a state the game does not know.
    static std::string StatusText(int32_t status);
};

}  // namespace Game
