/*
 * Turns keys into clips through a settings asset and plays them on two audio sources created on
 * demand. Switches and volumes live in the persisted record: a new source copies them, and the
 * setters update both the record and an existing source. Music starts at once, while sounds wait
 * one frame in a coroutine.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>

namespace TarnFramework {

AudioClipSetting* AudioClipSetting::Instance() {
    static AudioClipSetting* cached = nullptr;
    static uint64_t generation = 0;
    // The lookup runs again only when the registry's generation changes, so a failed load is
    // remembered too and callers get the empty setting, not null.
    if (generation != ResManager::Generation()) {
        cached = ResManager::Instance()->Load<AudioClipSetting>();
        generation = ResManager::Generation();
    }
    if (cached) return cached;
    static AudioClipSetting empty;
    return &empty;
}

// Two players on the manager's own object: a looping one for music, a plain one for one-shots.
engine::AudioSource* AudioManager::MusicPlayer() {
    if (!_musicSource) {
        auto* s = gameObject()->AddComponent<engine::AudioSource>();
        s->loop = true;
        s->SetMute(!data.isMusicOn);
        s->SetVolume(data.musicVolume);
        _musicSource = s;
    }
    return _musicSource.get();
}

engine::AudioSource* AudioManager::SoundPlayer() {
    if (!_soundSource) {
        auto* s = gameObject()->AddComponent<engine::AudioSource>();
        s->loop = false;
        s->SetMute(!data.isSoundOn);
        s->SetVolume(data.soundVolume);
        _soundSource = s;
    }
    return _soundSource.get();
}

void AudioManager::OnStart() {
    MusicPlayer();
    SoundPlayer();
}

void AudioManager::SetMusicOn(bool on) {
    data.isMusicOn = on;
    // Without a source yet, the record alone is enough, since MusicPlayer() applies it on
    // creation.
    if (_musicSource) _musicSource->SetMute(!on);
}

void AudioManager::SetSoundOn(bool on) {
    data.isSoundOn = on;
    if (_soundSource) _soundSource->SetMute(!on);
}

void AudioManager::SetMusicVolume(float v) {
    data.musicVolume = v;
    if (_musicSource) _musicSource->SetVolume(v);
}

void AudioManager::SetSoundVolume(float v) {
    data.soundVolume = v;
    if (_soundSource) _soundSource->SetVolume(v);
}

void AudioManager::PlayMusic(std::string_view key) {
    engine::AudioSource* music = MusicPlayer();
    engine::AudioClipRef clip;
    // An unknown key or null clip leaves the current music untouched.
    if (!AudioClipSetting::Instance()->audioClips.TryGetValue(key, clip) || !clip) return;
    // Only a different clip (re)starts the player: asking again for the current music, from every scene's
    // player, leaves it as it is, even when it was stopped.
    if (music->clip == clip) return;
    music->clip = clip;
    music->Play();
}

void AudioManager::Remember(std::string_view key) {
    // At 512 entries the oldest 256 go in one erase, so the new key makes 257.
    if (played_.size() >= kHistory) played_.erase(played_.begin(), played_.begin() + kHistory / 2);
    played_.emplace_back(key);
}

void AudioManager::PlaySound(std::string_view key) {
    // Recorded before the lookup, so keys without a clip are listed too.
    Remember(key);
    engine::AudioClipRef clip;
    if (!AudioClipSetting::Instance()->audioClips.TryGetValue(key, clip) || !clip) return;
    PlaySound(std::move(clip));
}

void AudioManager::PlaySound(engine::AudioClipRef clip) {
    // Requests are dropped while the object is inactive. The coroutine takes the clip by value to
    // hold it across the wait.
    if (clip && gameObject()->activeInHierarchy()) StartCoroutine(PlayNextFrame(std::move(clip)));
}

engine::Routine AudioManager::PlayNextFrame(engine::AudioClipRef clip) {
    co_await engine::NextFrame{};
    SoundPlayer()->PlayOneShot(clip);
}

}  // namespace TarnFramework
