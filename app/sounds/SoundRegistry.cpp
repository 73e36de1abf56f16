/*
 * Turns one of two sound banks into a clip table and adds it to the resource registry. Both banks
 * are function statics, so only the chosen one is built, on first use, and later calls share it.
 */
#include "app/sounds/SoundRegistry.h"

#include "app/sounds/ProceduralSounds.h"
#include "framework/audio/AudioClipSetting.h"

namespace app {
namespace {
const SoundBank& AudibleBank() {
    static const SoundBank bank = ProceduralSounds::Generate();
    return bank;
}
const SoundBank& SilentBank() {
    static const SoundBank bank = [] {
        SoundBank b;
        for (const std::string& key : ProceduralSounds::Keys()) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = key;
            // One zero sample, so the clip is silent but not empty.
            clip->samples.assign(1, 0);
            b.emplace(key, std::move(clip));
        }
        return b;
    }();
    return bank;
}
}  // namespace

void RegisterSounds(TarnFramework::ResManager& registry, bool audible) {
    auto setting = std::make_shared<TarnFramework::AudioClipSetting>();
    setting->name = "AudioClipSetting";
    for (const auto& [key, clip] : audible ? AudibleBank() : SilentBank())
        setting->audioClips.dic.push_back({key, clip});
    registry.AddSettings(setting);
}

}  // namespace app
