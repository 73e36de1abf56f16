/*
 * Checks that EncodeWav writes a mono 16-bit PCM file, first field by field at fixed offsets and
 * then by letting SDL load the bytes. The small readers below take numbers from the buffer in
 * little-endian order, as WAV stores them, so they work without relying on EncodeWav's own code.
 * The last test covers the length of a clip.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/Wav.h"

using namespace engine;

namespace {
// The top byte is cast before the shift because a byte of 128 or more, promoted to int, would not
// fit after moving 24 bits. The caller makes sure that four bytes exist at the offset.
uint32_t U32(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, std::size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}
}  // namespace

// An empty clip must still give a complete header with a data size of 0.
TEST(Wav, HeaderAndSizesMatchTheSamples) {
    struct Case {
        int rate;
        std::vector<int16_t> samples;
    };
    const std::vector<Case> cases = {
        {44100, {}},
        {44100, {1}},
        {22050, {0, -1, 32767}},  // odd sample count, extremes
        {44100, std::vector<int16_t>(1000, -32768)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rate " + std::to_string(c.rate) + ", samples " + std::to_string(c.samples.size()));
        const AudioClip clip{"x", c.rate, c.samples};
        const std::vector<uint8_t> wav = EncodeWav(clip);
        // Each sample takes two bytes, so the clip of three samples has 6 bytes of data.
        const uint32_t dataBytes = static_cast<uint32_t>(c.samples.size() * 2);
        ASSERT_EQ(wav.size(), kWavHeaderSize + dataBytes);
        EXPECT_EQ(Tag(wav, 0), "RIFF");
        // The RIFF size leaves out the tag and the size field themselves, 8 bytes together.
        EXPECT_EQ(U32(wav, 4), wav.size() - 8);
        EXPECT_EQ(Tag(wav, 8), "WAVE");
        EXPECT_EQ(Tag(wav, 12), "fmt ");
        EXPECT_EQ(U32(wav, 16), 16u);
        EXPECT_EQ(U16(wav, 20), 1);  // PCM
        EXPECT_EQ(U16(wav, 22), 1);  // mono
        EXPECT_EQ(U32(wav, 24), static_cast<uint32_t>(c.rate));
        // Bytes per second: one channel of two bytes, so a rate of 22050 gives 44100.
        EXPECT_EQ(U32(wav, 28), static_cast<uint32_t>(c.rate) * 2);
        EXPECT_EQ(U16(wav, 32), 2);
        EXPECT_EQ(U16(wav, 34), 16);
        EXPECT_EQ(Tag(wav, 36), "data");
        EXPECT_EQ(U32(wav, 40), dataBytes);
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            ASSERT_EQ(static_cast<int16_t>(U16(wav, kWavHeaderSize + 2 * i)), c.samples[i]) << "sample " << i;
    }
}

// An independent reader (SDL's) accepts the file and gets back the same format and samples.
TEST(Wav, SdlDecodesTheEncodedClip) {
    const AudioClip clip{"ramp", 22050, {0, 1000, -1000, 32767, -32768, 7}};
    const std::vector<uint8_t> wav = EncodeWav(clip);
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the memory stream itself, so only the sample buffer is left
    // to free.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1, &format,
                             &buffer, &length),
              nullptr)
        << SDL_GetError();
    EXPECT_EQ(format.freq, 22050);
    EXPECT_EQ(format.format, AUDIO_S16LSB);
    EXPECT_EQ(format.channels, 1);
    // An assertion, because the memcpy below writes length bytes into a vector of exactly this
    // size.
    ASSERT_EQ(length, clip.samples.size() * 2);
    std::vector<int16_t> decoded(clip.samples.size());
    std::memcpy(decoded.data(), buffer, length);
    SDL_FreeWAV(buffer);
    EXPECT_EQ(decoded, clip.samples);
}

TEST(AudioClip, LengthIsSamplesOverRate) {
    EXPECT_DOUBLE_EQ((AudioClip{"a", 44100, std::vector<int16_t>(22050)}.Length()), 0.5);
    // A rate of 0 gives length 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ((AudioClip{"b", 0, std::vector<int16_t>(10)}.Length()), 0.0);
}
