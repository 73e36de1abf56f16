/*
 * Forwards a scene object's sound settings to the current engine's audio backend. The backend
 * voice is created on the first Play; until then mute and volume live in the fields and are copied
 * onto it when it appears. One-shots bypass the voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"

namespace engine {

VoiceId AudioSource::Voice() {
    if (voice_ == kNoVoice) {
        AudioBackend& a = Engine::Current().audio();
        voice_ = a.CreateVoice();
        a.SetVoiceMute(voice_, mute_);
        a.SetVoiceVolume(voice_, volume_);
    }
    return voice_;
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    if (voice_ != kNoVoice) Engine::Current().audio().SetVoiceMute(voice_, m);
}

void AudioSource::SetVolume(float v) {
    volume_ = ClampVolume(v);
    if (voice_ != kNoVoice) Engine::Current().audio().SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
    AudioBackend& a = Engine::Current().audio();
    const VoiceId v = Voice();
    if (a.VoiceClip(v) != clip) a.SetVoiceClip(v, clip);
    a.SetVoiceLoop(v, loop);
    a.PlayVoice(v);
}

void AudioSource::Stop() {
    if (voice_ != kNoVoice) Engine::Current().audio().StopVoice(voice_);
}

bool AudioSource::isPlaying() const {
    return voice_ != kNoVoice && Engine::Current().audio().IsVoicePlaying(voice_);
}

// Mute and volume are fixed at the call: volume 0.5 with scale 0.5 plays at 0.25, and a later
// SetVolume doesn't reach it.
void AudioSource::PlayOneShot(AudioClipRef oneShot, float volumeScale) {
    if (!oneShot) return;
    Engine::Current().audio().PlayOneShot(std::move(oneShot),
                                          mute_ ? 0.0f : ClampVolume(volume_ * volumeScale));
}

void AudioSource::OnDestroy() {
    // Teardown can outlive the engine, so Current() is read only if one exists.
    if (voice_ != kNoVoice && Engine::HasCurrent()) Engine::Current().audio().DestroyVoice(voice_);
    voice_ = kNoVoice;
}

}  // namespace engine
