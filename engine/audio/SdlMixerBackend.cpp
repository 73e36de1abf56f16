/*
 * Plays sounds through SDL_mixer, whose device and channels are global to the process. Channels
 * are split in two: the low ones each belong to one long-lived voice, the rest are shared by
 * one-shots. Clips are encoded as WAV in memory, loaded once as mixer chunks and cached until the
 * backend is destroyed. A voice's settings are kept in its own state and pushed to its channel, so
 * they can be set before it plays.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <utility>

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kOutputRate = 44100;
constexpr int kOneShotTag = 1;
// Short fades keep voice starts and stops click-free whatever sample the clip starts or stops on.
constexpr int kVoiceFadeInMs = 15;
constexpr int kVoiceFadeOutMs = 40;

// Guards the global mixer: a second instance would share its channels, and destroying either would
// halt and close both.
bool g_open = false;

// Maps 0 to 1 onto the mixer's integer scale, rounding to nearest: 0.5 of a maximum of 128 gives
// 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (g_open) {
        error = "SDL_mixer backend already open";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // From here on, a failure undoes the steps that succeeded before it, newest first, so Open can
    // be tried again.
    if (Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    constexpr int kTotal = kVoiceChannels + kOneShotChannels;
    if (Mix_AllocateChannels(kTotal) != kTotal) {
        error = "cannot allocate mixer channels";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_ReserveChannels(kVoiceChannels);
    // One-shots pick channels by this tag, so a burst of them can't take a voice's channel.
    Mix_GroupChannels(kVoiceChannels, kTotal - 1, kOneShotTag);
    g_open = true;
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
}

SdlMixerBackend::~SdlMixerBackend() {
    // Order matters: channels stop before the chunks they read are freed, and chunks are freed
    // before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [key, cached] : chunks_) {
        if (cached.chunk) Mix_FreeChunk(cached.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

// Returns the cached chunk for a clip, loading it on first use. Null means there is nothing to
// play.
Mix_Chunk* SdlMixerBackend::Chunk(const AudioClipRef& clip) {
    if (!clip) return nullptr;
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;

    Mix_Chunk* chunk = nullptr;
    if (clip->samples.empty() || clip->sampleRate <= 0) {
        LogLine("audio: clip '" + clip->name + "' is empty or has no sample rate; playing nothing");
    } else {
        const std::vector<uint8_t> wav = EncodeWav(*clip);
        // The loaded chunk has its own sample memory, so the local WAV buffer may go out of scope;
        // the final 1 makes the mixer close the stream.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) LogLine("audio: cannot load clip '" + clip->name + "': " + Mix_GetError());
    }
    // The entry holds a reference to the clip, so its address, the cache key, can't be reused by
    // another clip. Failures are cached as null too, so a bad clip is logged once.
    chunks_.emplace(clip.get(), CachedChunk{clip, chunk});
    return chunk;
}

void SdlMixerBackend::PlayOneShot(AudioClipRef clip, float volume, int /*channelGroup*/) {
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kOneShotTag);
    // With every one-shot channel busy, the oldest sound is cut off to make room for the new one.
    if (channel < 0) {
        channel = Mix_GroupOldest(kOneShotTag);
        if (channel < 0) return;
        Mix_HaltChannel(channel);
    }
    // Volume before play, so the first buffer is not mixed at the previous sound's level.
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

VoiceId SdlMixerBackend::CreateVoice() {
    Voice voice;
    for (int i = 0; i < kVoiceChannels; ++i) {
        if (!voiceChannelUsed_[i]) {
            voiceChannelUsed_[i] = true;
            voice.channel = i;
            break;
        }
    }
    // A voice without a channel still gets an id and keeps its settings, but PlayVoice starts
    // nothing for it.
    if (voice.channel < 0 && !loggedNoChannel_) {
        loggedNoChannel_ = true;
        LogLine("audio: more than " + std::to_string(kVoiceChannels) + " voices; extra voices are silent");
    }
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

void SdlMixerBackend::DestroyVoice(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    if (it->second.channel >= 0) {
        // Halted without a fade, because the next CreateVoice may be given this channel.
        Mix_HaltChannel(it->second.channel);
        voiceChannelUsed_[it->second.channel] = false;
    }
    voices_.erase(it);
}

void SdlMixerBackend::SetVoiceClip(VoiceId id, AudioClipRef clip) {
    Voice* voice = Find(id);
    // Setting the same clip again returns early, so it doesn't restart the sound.
    if (!voice || voice->state.clip == clip) return;
    voice->state.clip = std::move(clip);
    if (voice->state.playing) PlayVoice(id);
}

AudioClipRef SdlMixerBackend::VoiceClip(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->state.clip : nullptr;
}

void SdlMixerBackend::SetVoiceLoop(VoiceId id, bool loop) {
    if (Voice* voice = Find(id)) voice->state.loop = loop;
}

void SdlMixerBackend::SetVoiceVolume(VoiceId id, float volume) {
    if (Voice* voice = Find(id)) {
        voice->state.volume = ClampVolume(volume);
        ApplyVolume(*voice);
    }
}

void SdlMixerBackend::SetVoiceMute(VoiceId id, bool mute) {
    if (Voice* voice = Find(id)) {
        voice->state.muted = mute;
        ApplyVolume(*voice);
    }
}

void SdlMixerBackend::PlayVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice) return;
    Mix_Chunk* chunk = Chunk(voice->state.clip);
    if (voice->channel < 0) return;
    voice->state.playing = chunk != nullptr;
    if (!voice->state.playing) {
        Mix_HaltChannel(voice->channel);  // e.g. the clip was cleared while playing
        return;
    }
    ApplyVolume(*voice);
    // The fade rises to the channel volume, so that is set first. A loop count of -1 repeats
    // forever and 0 plays once; the last -1 sets no time limit.
    Mix_FadeInChannelTimed(voice->channel, chunk, voice->state.loop ? -1 : 0, kVoiceFadeInMs, -1);
}

void SdlMixerBackend::StopVoice(VoiceId id) {
    Voice* voice = Find(id);
    if (!voice || !voice->state.playing) return;
    // Cleared before the fade ends, so IsVoicePlaying reports false at once while the channel is
    // still sounding.
    voice->state.playing = false;
    if (voice->channel >= 0) Mix_FadeOutChannel(voice->channel, kVoiceFadeOutMs);
}

bool SdlMixerBackend::IsVoicePlaying(VoiceId id) const {
    const Voice* voice = Find(id);
    // Both checks are needed: the flag covers a voice fading out, the mixer query a clip that has
    // reached its end.
    return voice && voice->state.playing && voice->channel >= 0 && Mix_Playing(voice->channel) != 0;
}

SdlMixerBackend::Voice* SdlMixerBackend::Find(VoiceId id) {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

const SdlMixerBackend::Voice* SdlMixerBackend::Find(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? nullptr : &it->second;
}

void SdlMixerBackend::ApplyVolume(const Voice& voice) {
    if (voice.channel >= 0) Mix_Volume(voice.channel, MixVolume(voice.state.EffectiveVolume()));
}

}  // namespace engine
