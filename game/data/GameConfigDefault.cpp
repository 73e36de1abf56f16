/*
 * Tests the shipped score tiers against the size of the shape catalogue and passes on
 * CheckShapeMix's answer.
 */
#include "game/data/GameConfigDefault.h"

#include "game/board/BlockGroupDataService.h"
#include "game/data/ShapeMix.h"

namespace Game {

std::string GameConfigDefault::Check() const {
    return CheckShapeMix(data.blockTypeDatas,
                         static_cast<int>(BlockGroupDataService::Instance()->groups.size()));
}

}  // namespace Game
