#pragma once
#include <string>
#include <vector>

#include "engine/core/List.h"
#include "game/data/GameConfig.h"

namespace Game {

// The entries of a tier's ratio: "10,,5" gives "10", "" and "5".
std::vector<std::string> SplitRatio(const std::string& ratio);

// Whole non-negative percentages; an empty entry is 0, and anything else that is not such a number also
// counts as 0 and is reported once for the whole list.
std::vector<int> ParsePercentages(const std::vector<std::string>& entries);

// Why these tiers cannot deal pieces from a catalogue of `shapeCount` shapes (no tier at all, or a tier
// whose percentages for the shapes the draw can deal are all 0); empty when every tier can deal. With no
// catalogue known (fewer than 2 shapes) all entries count.
std::string CheckShapeMix(const engine::List<BlockTypeData>& tiers, int shapeCount);

}  // namespace Game
