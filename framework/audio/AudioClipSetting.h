#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The entries in the order added. They are only ever added, so the index of each key's first entry
    // stays exact and a lookup reads one slot instead of every entry.
    class Entries {
      public:
        Entries() = default;
        Entries(std::initializer_list<AudioKeyValue> entries) {
            for (const AudioKeyValue& e : entries) push_back(e);
        }
        void push_back(AudioKeyValue entry) {
            first_.try_emplace(entry.key, items_.size());
            items_.push_back(std::move(entry));
        }
        const AudioKeyValue* Find(std::string_view key) const {
            const auto it = first_.find(key);
            return it == first_.end() ? nullptr : &items_[it->second];
        }
        std::size_t size() const { return items_.size(); }
        bool empty() const { return items_.empty(); }
        const AudioKeyValue& operator[](std::size_t i) const { return items_[i]; }
        auto begin() const { return items_.begin(); }
        auto end() const { return items_.end(); }

      private:
        struct KeyHash {
            using is_transparent = void;
            std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
        };
        std::vector<AudioKeyValue> items_;
        std::unordered_map<std::string, std::size_t, KeyHash, std::equal_to<>> first_;
    };

    Entries dic;
    engine::AudioClipRef operator[](std::string_view key) const {
        engine::AudioClipRef clip;
        TryGetValue(key, clip);
        return clip;
    }
    bool TryGetValue(std::string_view key, engine::AudioClipRef& clip) const {
        const AudioKeyValue* e = dic.Find(key);
        if (e) clip = e->value;
        return e != nullptr;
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
