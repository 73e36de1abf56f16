#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Size of the canonical RIFF/WAVE header written by EncodeWav.
inline constexpr std::size_t kWavHeaderSize = 44;

// In-memory RIFF WAVE file (PCM, mono, 16-bit, little endian) holding the clip's samples.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
