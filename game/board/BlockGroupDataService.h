#pragma once
#include <vector>

#include "framework/core/ScriptableSingleton.h"
#include "game/board/BlockGroupData.h"

namespace Game {

// The shape catalogue, a settings asset.
class BlockGroupDataService : public TarnFramework::ScriptableSingleton<BlockGroupDataService> {
  public:
    std::vector<BlockGroupData> groups;

    // First shape with the id, or null.
    const BlockGroupData* GetGroupData(int id) const;
    std::vector<const BlockGroupData*> GetRevivalGroup() const;
    std::vector<const BlockGroupData*> GetRefreshGroup() const;

    // Drops shapes that could never be placed (mask size wrong, no block, larger than 5 x 5), with a log
    // line.
    void Validate();

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("groups", &BlockGroupDataService::groups));
    }
};

}  // namespace Game
