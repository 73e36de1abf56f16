#pragma once
#include <string>
#include <vector>

#include "framework/core/ScriptableSingleton.h"
#include "game/board/BlockGroupData.h"

namespace Game {

// The shape catalogue, a settings asset.
class BlockGroupDataService : public TarnFramework::ScriptableSingleton<BlockGroupDataService> {
  public:
    static constexpr std::size_t kShapesMax = 1024;  // far more than a catalogue needs
    std::vector<BlockGroupData> groups;

    // First shape with the id, or null.
    const BlockGroupData* GetGroupData(int id) const;
    std::vector<const BlockGroupData*> GetRevivalGroup() const;
    std::vector<const BlockGroupData*> GetRefreshGroup() const;

    // Drops shapes that could never be placed (mask size wrong, no block, larger than 5 x 5), with a log
    // line, and says why the rest cannot make a game: fewer than two shapes (the tier draw deals ids 1 to
    // N - 1), an id used twice, an id the draw deals that no shape has, or no shape for revivals. Empty when
    // the catalogue can be played.
    std::string Check();

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("groups", &BlockGroupDataService::groups).AtMost(kShapesMax));
    }
};

}  // namespace Game
