#pragma once
#include <memory>
#include <string>

namespace engine {

// Anything the asset registry lists: scene-object templates, settings assets, clips. Found by its name.
class Asset {
  public:
    virtual ~Asset() = default;
    std::string name;
};
using AssetRef = std::shared_ptr<Asset>;

}  // namespace engine
