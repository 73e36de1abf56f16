#pragma once
#include <string>
#include <vector>

#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// Plays sounds and music by key. (Clips, switches and the persisted record come with the audio set-up.)
class AudioManager : public SceneSingleton<AudioManager> {
public:
    void PlaySound(const std::string& key) { played_.push_back(key); }
    void PlayMusic(const std::string& key) { music_ = key; }
    // Keys requested so far, in order (for the automation report and tests).
    const std::vector<std::string>& playedSounds() const { return played_; }

private:
    std::vector<std::string> played_;
    std::string music_;
};

}  // namespace TarnFramework
