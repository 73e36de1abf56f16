/*
 * Passes the component's key to AudioManager, either directly or, for a delayed sound, through a
 * coroutine run by this component.
 */
#include "framework/audio/AudioPlayer.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/Utils.h"

namespace TarnFramework {

void AudioPlayer::Play() {
    if (type == AudioType::Music) {
        AudioManager::Instance()->PlayMusic(audioName);
        return;
    }
    if (delay) {
        // Copied so that changing audioName during the delay does not alter the pending sound.
        const std::string key = audioName;
        Utils::DelayInvoke(this, delayTime, [key] { AudioManager::Instance()->PlaySound(key); });
    } else {
        AudioManager::Instance()->PlaySound(audioName);
    }
}

}  // namespace TarnFramework
