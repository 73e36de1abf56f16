#include "game/board/BlockGroupDataService.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Game {

const BlockGroupData* BlockGroupDataService::GetGroupData(int id) const {
    for (const auto& g : groups)
        if (g.id == id) return &g;
    return nullptr;
}

std::vector<const BlockGroupData*> BlockGroupDataService::GetRevivalGroup() const {
    std::vector<const BlockGroupData*> out;
    for (const auto& g : groups)
        if (g.blockGroupHardType == BlockGroupHardType::A || g.blockGroupHardType == BlockGroupHardType::B)
            out.push_back(&g);
    return out;
}

std::vector<const BlockGroupData*> BlockGroupDataService::GetRefreshGroup() const {
    std::vector<const BlockGroupData*> out;
    for (const auto& g : groups)
        if (g.blockGroupHardType == BlockGroupHardType::A || g.blockGroupHardType == BlockGroupHardType::B ||
            g.blockGroupHardType == BlockGroupHardType::C)
            out.push_back(&g);
    return out;
}

void BlockGroupDataService::Validate() {
    std::erase_if(groups, [](const BlockGroupData& g) {
        const bool sized = g.row >= 1 && g.column >= 1 && g.row <= BlockGroupData::kMaxSide &&
                           g.column <= BlockGroupData::kMaxSide &&
                           g.data.size() == static_cast<std::size_t>(g.row * g.column);
        const bool hasBlock = std::count(g.data.begin(), g.data.end(), 1) > 0;
        if (sized && hasBlock) return false;
        engine::LogLine("shape catalogue: shape " + std::to_string(g.id) + " has a bad cell mask; left out");
        return true;
    });
}

}  // namespace Game
