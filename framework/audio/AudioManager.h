/*
 * Declares the audio front end over one persisted record. The getters read that record rather than
 * the sources, so they answer even before a source exists. Loading and the automatic save on pause
 * or quit come from the base class; the setters change only memory and the live source.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "framework/audio/AudioClipSetting.h"
#include "framework/audio/AudioDB.h"
#include "framework/data/DataSingleton.h"

namespace TarnFramework {

// Plays music and sounds by key, with the player's persisted switches and volumes.
class AudioManager : public DataSingleton<AudioManager, AudioDB> {
  public:
    AudioDB Default() override { return AudioDB{}; }

    void PlayMusic(std::string_view key);
    void PlaySound(std::string_view key);
    // Bypasses the key lookup and leaves no entry in playedSounds().
    void PlaySound(engine::AudioClipRef clip);

    bool IsMusicOn() const { return data.isMusicOn; }
    void SetMusicOn(bool on);
    bool IsSoundOn() const { return data.isSoundOn; }
    void SetSoundOn(bool on);
    float MusicVolume() const { return data.musicVolume; }
    void SetMusicVolume(float v);
    float SoundVolume() const { return data.soundVolume; }
    void SetSoundVolume(float v);

    // Keys asked for recently, in order (for the automation report and tests).
    const std::vector<std::string>& playedSounds() const { return played_; }
    // Does not create the source, so it is null until OnStart() or a first PlayMusic() has made
    // one.
    engine::AudioSource* musicSource() const { return _musicSource.get(); }
    engine::AudioSource* soundSource() const { return _soundSource.get(); }

  protected:
    void OnStart() override;

  private:
    engine::AudioSource* MusicPlayer();
    engine::AudioSource* SoundPlayer();
    engine::Routine PlayNextFrame(engine::AudioClipRef clip);
    void Remember(std::string_view key);

    // Upper bound of played_, which is halved on reaching it.
    static constexpr std::size_t kHistory = 512;
    engine::Ref<engine::AudioSource> _musicSource;
    engine::Ref<engine::AudioSource> _soundSource;
    std::vector<std::string> played_;
};

}  // namespace TarnFramework
