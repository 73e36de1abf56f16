#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/VoiceState.h"

namespace engine {

// One recorded play request.
struct PlayRecord {
    enum class Kind { kOneShot, kVoice };
    Kind kind = Kind::kOneShot;
    std::string clip;
    float volume = 0.0f;       // effective: a muted voice records 0
    int channelGroup = 0;      // one-shots only
    VoiceId voice = kNoVoice;  // voices only
    int64_t frame = 0;
    uint64_t order = 0;  // global sequence number, starting at 0
};

// No device: keeps voice state and records every play, for deterministic tests and as the fallback when no
// device opens. Voices have no clock here, so a playing voice stays playing until stopped.
class SilentBackend final : public AudioBackend {
  public:
    std::string_view Name() const override { return "silent"; }
    void BeginFrame(int64_t frame) override { frame_ = frame; }

    void PlayOneShot(AudioClipRef clip, float volume, int channelGroup = 0) override;

    VoiceId CreateVoice() override;
    void DestroyVoice(VoiceId id) override;
    void SetVoiceClip(VoiceId id, AudioClipRef clip) override;
    AudioClipRef VoiceClip(VoiceId id) const override;
    void SetVoiceLoop(VoiceId id, bool loop) override;
    void SetVoiceVolume(VoiceId id, float volume) override;
    void SetVoiceMute(VoiceId id, bool mute) override;
    void PlayVoice(VoiceId id) override;
    void StopVoice(VoiceId id) override;
    bool IsVoicePlaying(VoiceId id) const override;

    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // Null for unknown ids.
    const VoiceState* Voice(VoiceId id) const;
    std::size_t VoiceCount() const { return voices_.size(); }

  private:
    VoiceState* Find(VoiceId id);
    void Record(PlayRecord record);

    std::map<VoiceId, VoiceState> voices_;
    std::vector<PlayRecord> plays_;
    VoiceId nextVoice_ = 1;
    int64_t frame_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
