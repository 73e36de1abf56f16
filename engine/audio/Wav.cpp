/*
 * Builds a WAV file in memory, a header followed by the samples. Numbers are split into bytes by
 * shifting, low byte first, so the result does not depend on the host's byte order.
 */
#include "engine/audio/Wav.h"

#include <string_view>

namespace engine {
namespace {
void PutTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}

void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>((v >> shift) & 0xff));
}
}  // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    constexpr uint16_t kChannels = 1;
    constexpr uint16_t kBitsPerSample = 16;
    constexpr uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
    const uint32_t rate = clip.sampleRate > 0 ? static_cast<uint32_t>(clip.sampleRate) : 0u;
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * kBlockAlign);

    std::vector<uint8_t> out;
    out.reserve(kWavHeaderSize + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence the 8: 100 samples make 200 data
    // bytes and 236 here.
    PutU32(out, static_cast<uint32_t>(kWavHeaderSize - 8) + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    // Length of the format block's body, the six fields from the PCM code to the bits per sample.
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, kChannels);
    PutU32(out, rate);
    PutU32(out, rate * kBlockAlign);
    PutU16(out, kBlockAlign);
    PutU16(out, kBitsPerSample);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (int16_t s : clip.samples) PutU16(out, static_cast<uint16_t>(s));
    return out;
}

}  // namespace engine
