/*
 * Wraps a string map in an asset whose lookup gives an empty string for an unknown key.
 */
#pragma once
#include <map>
#include <string>

#include "framework/assets/ResManager.h"

namespace TarnFramework {

// A key-to-text settings asset of the framework.
class ConstantSetting : public engine::ScriptableObject {
  public:
    std::map<std::string, std::string> constants;
    // Uses find because the map's own operator[] would insert missing keys and cannot be called on
    // a const map.
    std::string operator[](const std::string& key) const {
        auto it = constants.find(key);
        return it == constants.end() ? std::string() : it->second;
    }
    static ConstantSetting* Instance() {
        // The registry is asked on each call, so the empty fallback is never held on to.
        if (auto* found = ResManager::Instance()->Load<ConstantSetting>()) return found;
        static ConstantSetting empty;
        return &empty;
    }
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("constants", &ConstantSetting::constants));
    }
};

}  // namespace TarnFramework
