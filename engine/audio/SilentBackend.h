#pragma once
#include <cstddef>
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

// The most recent plays in a ring of fixed size, read oldest first; a new play past the size replaces the
// oldest. Its storage is made once, so recording costs the same in the first minute and the tenth hour.
class PlayHistory {
  public:
    explicit PlayHistory(std::size_t capacity) : ring_(capacity ? capacity : 1) {}

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return ring_.size(); }
    bool empty() const { return size_ == 0; }
    const PlayRecord& operator[](std::size_t i) const { return ring_[(head_ + i) % ring_.size()]; }
    const PlayRecord& front() const { return (*this)[0]; }
    const PlayRecord& back() const { return (*this)[size_ - 1]; }
    void clear() { head_ = size_ = 0; }
    void push_back(PlayRecord record);

    class const_iterator {
      public:
        using value_type = PlayRecord;
        using difference_type = std::ptrdiff_t;
        const_iterator(const PlayHistory* h, std::size_t i) : h_(h), i_(i) {}
        const PlayRecord& operator*() const { return (*h_)[i_]; }
        const PlayRecord* operator->() const { return &(*h_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }

      private:
        const PlayHistory* h_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

  private:
    std::vector<PlayRecord> ring_;
    std::size_t head_ = 0;  // oldest
    std::size_t size_ = 0;
};

// No device: keeps voice state and records plays, for deterministic tests and as the fallback when no
// device opens. Voices have no clock here, so a playing voice stays playing until stopped.
//
// A long session plays without end, so only the most recent `keptPlays` plays are kept; the counters cover
// every play ever recorded.
class SilentBackend final : public AudioBackend {
  public:
    static constexpr std::size_t kDefaultKeptPlays = 512;
    explicit SilentBackend(std::size_t keptPlays = kDefaultKeptPlays) : plays_(keptPlays) {}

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
    const PlayHistory& Plays() const { return plays_; }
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
    PlayHistory plays_;
    uint64_t oneShots_ = 0;
    VoiceId nextVoice_ = 1;
    int64_t frame_ = 0;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
