#pragma once
#include <string>
#include <vector>

#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// The one way a short message reaches the player (the platform's toast).
class GameTips : public SceneSingleton<GameTips> {
public:
    static void PopTips(const std::string& text) { Instance()->shown_.push_back(text); }
    const std::vector<std::string>& shown() const { return shown_; }

private:
    std::vector<std::string> shown_;
};

}  // namespace TarnFramework
