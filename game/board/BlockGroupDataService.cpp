/*
 * Finds shapes by id or by class and decides whether the catalogue can be played. The lookups
 * return pointers into the groups list, so Check, which erases entries and shifts the rest, has to
 * run before such pointers are handed out.
 */
#include "game/board/BlockGroupDataService.h"

#include <algorithm>
#include <unordered_set>

#include "framework/core/Debugger.h"

namespace Game {

const BlockGroupData* BlockGroupDataService::GetGroupData(int id) const {
    for (const auto& g : groups)
        if (g.id == id) return &g;
    return nullptr;
}

// Keeps catalogue order; the list is empty when no shape qualifies.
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

std::string BlockGroupDataService::Check() {
    std::erase_if(groups, [](const BlockGroupData& g) {
        // The side limits come first, so the product is at most 25 and cannot overflow. A 2 x 3
        // shape needs exactly 6 entries.
        const bool sized = g.row >= 1 && g.column >= 1 && g.row <= BlockGroupData::kMaxSide &&
                           g.column <= BlockGroupData::kMaxSide &&
                           g.data.size() == static_cast<std::size_t>(g.row * g.column);
        // Only the value 1 counts as a block, the same test as in Cell.
        const bool hasBlock = std::count(g.data.begin(), g.data.end(), 1) > 0;
        if (sized && hasBlock) return false;
        TarnFramework::Debugger::Log("shape catalogue: shape " + std::to_string(g.id) +
                                     " has a bad cell mask; left out");
        return true;
    });
    const std::size_t count = groups.size();
    if (count < 2)
        return std::to_string(count) + " usable shape" + (count == 1 ? "" : "s") +
               "; the tier draw deals ids 1 to N - 1 of N shapes, so it needs at least 2";
    std::unordered_set<int32_t> ids;
    for (const BlockGroupData& g : groups)
        if (!ids.insert(g.id).second) return "shape id " + std::to_string(g.id) + " is used more than once";
    // N counts the shapes left after the removal above. If ids 1 to 6 lose shape 3, N is 5 and ids
    // 1 to 4 are required, so the check reports 3.
    for (int32_t id = 1; id < static_cast<int32_t>(count); ++id)
        if (!ids.contains(id)) return "no shape has id " + std::to_string(id) + ", which the tier draw deals";
    // The refresh list contains all of the revival list, so this one test covers both.
    if (GetRevivalGroup().empty()) return "no shape of class A or B, which revivals and refreshes deal";
    return {};
}

}  // namespace Game
