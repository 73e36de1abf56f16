/*
 * Turns play requests into log entries instead of sound. One-shots and voice starts each build a
 * record and hand it to Record, which stamps it with the current frame and the next sequence
 * number before it enters the ring. Voice setters change only the stored state, except that a new
 * clip on a playing voice counts as a fresh start. Calls with an unknown id change nothing.
 */
#include "engine/audio/SilentBackend.h"

#include <utility>

namespace engine {

void SilentBackend::PlayOneShot(AudioClipRef clip, float volume, int channelGroup) {
    if (!clip) return;
    PlayRecord record;
    record.kind = PlayRecord::Kind::kOneShot;
    record.clip = clip->name;
    record.volume = ClampVolume(volume);
    record.channelGroup = channelGroup;
    Record(std::move(record));
}

VoiceId SilentBackend::CreateVoice() {
    const VoiceId id = nextVoice_++;
    voices_[id] = VoiceState{};
    return id;
}

void SilentBackend::DestroyVoice(VoiceId id) {
    voices_.erase(id);
}

void SilentBackend::SetVoiceClip(VoiceId id, AudioClipRef clip) {
    VoiceState* voice = Find(id);
    // Setting the clip a voice already has returns here, so a playing voice does not log a second
    // play.
    if (!voice || voice->clip == clip) return;
    voice->clip = std::move(clip);
    // A null clip also goes through PlayVoice, which then clears `playing` and records nothing.
    if (voice->playing) PlayVoice(id);
}

AudioClipRef SilentBackend::VoiceClip(VoiceId id) const {
    const VoiceState* voice = Voice(id);
    return voice ? voice->clip : nullptr;
}

void SilentBackend::SetVoiceLoop(VoiceId id, bool loop) {
    if (VoiceState* voice = Find(id)) voice->loop = loop;
}

void SilentBackend::SetVoiceVolume(VoiceId id, float volume) {
    if (VoiceState* voice = Find(id)) voice->volume = ClampVolume(volume);
}

void SilentBackend::SetVoiceMute(VoiceId id, bool mute) {
    if (VoiceState* voice = Find(id)) voice->muted = mute;
}

void SilentBackend::PlayVoice(VoiceId id) {
    VoiceState* voice = Find(id);
    if (!voice) return;
    voice->playing = voice->clip != nullptr;
    if (!voice->playing) return;
    PlayRecord record;
    record.kind = PlayRecord::Kind::kVoice;
    record.clip = voice->clip->name;
    record.volume = voice->EffectiveVolume();
    record.voice = id;
    Record(std::move(record));
}

void SilentBackend::StopVoice(VoiceId id) {
    if (VoiceState* voice = Find(id)) voice->playing = false;
}

bool SilentBackend::IsVoicePlaying(VoiceId id) const {
    const VoiceState* voice = Voice(id);
    return voice && voice->playing;
}

const VoiceState* SilentBackend::Voice(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceState* SilentBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void SilentBackend::Record(PlayRecord record) {
    record.frame = frame_;
    record.order = nextOrder_++;
    if (record.kind == PlayRecord::Kind::kOneShot) ++oneShots_;
    plays_.push_back(std::move(record));
}

void PlayHistory::push_back(PlayRecord record) {
    // head_ moves only once the ring is full. With three slots and plays A, B, C, D, the last
    // overwrites slot 0 and head_ becomes 1, so reading gives B, C, D.
    if (size_ < ring_.size()) {
        ring_[(head_ + size_++) % ring_.size()] = std::move(record);
        return;
    }
    ring_[head_] = std::move(record);  // the oldest goes
    head_ = (head_ + 1) % ring_.size();
}

}  // namespace engine
