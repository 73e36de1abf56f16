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

// No device: keeps voice state and records plays, for deterministic tests and as the fallback when no
// device opens. Voices have no clock here, so a playing voice stays playing until stopped.
//
// A long session plays without end, so only the most recent plays are kept (between `keptPlays` and twice
// that many, oldest dropped first); the counters cover every play ever recorded.
class SilentBackend final : public AudioBackend {
  public:
    static constexpr std::size_t kDefaultKeptPlays = 512;
    explicit SilentBackend(std::size_t keptPlays = kDefaultKeptPlays)
        : keptPlays_(keptPlays ? keptPlays : 1) {}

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

    // The recent plays, oldest first.
    const std::vector<PlayRecord>& Plays() const { return plays_; }
    void ClearPlays() { plays_.clear(); }
    // Every play recorded (kept or dropped since), and those of each kind.
    uint64_t totalPlays() const { return nextOrder_; }
    uint64_t oneShotPlays() const { return oneShots_; }
    uint64_t voicePlays() const { return nextOrder_ - oneShots_; }
    // Null for unknown ids.
    const VoiceState* Voice(VoiceId id) const;
    std::size_t VoiceCount() const { return voices_.size(); }

  private:
    VoiceState* Find(VoiceId id);
    void Record(PlayRecord record);

    std::map<VoiceId, VoiceState> voices_;
    std::size_t keptPlays_;
    std::vector<PlayRecord> plays_;
    uint64_t oneShots_ = 0;
    VoiceId nextVoice_ = 1;
    int64_t frame_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
