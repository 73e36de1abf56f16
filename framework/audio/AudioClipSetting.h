#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {

struct AudioKeyValue {
    std::string key;
    engine::AudioClipRef value;
};

// Clips by key; the first entry with a key wins.
class AudioDictionary {
  public:
    std::vector<AudioKeyValue> dic;
    engine::AudioClipRef operator[](const std::string& key) const {
        engine::AudioClipRef clip;
        TryGetValue(key, clip);
        return clip;
    }
    bool TryGetValue(const std::string& key, engine::AudioClipRef& clip) const {
        for (const auto& e : dic)
            if (e.key == key) {
                clip = e.value;
                return true;
            }
        return false;
    }
};

// The settings asset mapping sound keys to clips.
class AudioClipSetting : public engine::ScriptableObject {
  public:
    AudioDictionary audioClips;
    // The registered asset; without one, an empty table (nothing plays).
    static AudioClipSetting* Instance();
};

enum class AudioType : int { Music = 0, Sound = 1 };

}  // namespace TarnFramework
