/*
 * Scans the whole praise list without stopping early, so a later match replaces an earlier one.
 */
#include "game/data/GameSettings.h"

namespace Game {

const EncourageData* GameSettings::GetEncourage(int score) const {
    const EncourageData* found = nullptr;
    for (const EncourageData& e : encourages)
        if (e.score <= score) found = &e;
    return found;
}

}  // namespace Game
