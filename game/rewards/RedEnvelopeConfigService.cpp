#include "game/rewards/RedEnvelopeConfigService.h"

namespace Game {

// The three-band draw belongs to the cash-reward rules, which fill this in.
int RedEnvelopeConfigService::GetRedValue() const {
    return 0;
}

}  // namespace Game
