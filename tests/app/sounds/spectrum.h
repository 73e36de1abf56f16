/*
 * Turns a clip into a spectrum and reduces spectra to single numbers that a test can compare.
 * MagnitudeSpectrum cuts the samples into overlapping frames, runs Fft on each and adds up the
 * magnitudes; CosineSimilarity and PeakHz then work on that sum. The sum is not divided by the
 * number of frames, which changes neither result, since both ignore scale.
 */
#pragma once
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <vector>

// Average magnitude spectrum of 16-bit samples (Hann-windowed frames, half overlap), for comparing sounds.
namespace test_audio {

// Must stay a power of two for Fft. At 44100 Hz it gives bins about 10.8 Hz apart.
inline constexpr int kFrame = 4096;

// In-place radix-2 transform without scaling; the size of `a` must be a power of two.
inline void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Reorders the input by reversed index bits, as the in-place passes below need: with n = 8,
    // element 1 (001) swaps with element 4 (100). The test i < j keeps a pair from being swapped
    // back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Each pass joins pairs of half-length transforms into one of length len, so 4096 points take
    // 12 passes.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / static_cast<double>(len));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> wn = 1.0;
            for (std::size_t k = 0; k < len / 2; ++k, wn *= w) {
                const auto u = a[i + k], v = a[i + k + len / 2] * wn;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// kFrame / 2 bins; bin b is b * rate / kFrame Hz. Short clips are zero-padded to one frame.
inline std::vector<double> MagnitudeSpectrum(const std::vector<int16_t>& samples) {
    std::vector<double> sum(kFrame / 2, 0.0);
    std::vector<std::complex<double>> buf(kFrame);
    // The first frame runs even for a short clip; later ones must fit completely. With 10000
    // samples the frames start at 0, 2048 and 4096.
    for (std::size_t start = 0; start == 0 || start + kFrame <= samples.size(); start += kFrame / 2) {
        for (int i = 0; i < kFrame; ++i) {
            const std::size_t at = start + static_cast<std::size_t>(i);
            const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFrame - 1));
            buf[static_cast<std::size_t>(i)] = at < samples.size() ? w * samples[at] / 32768.0 : 0.0;
        }
        Fft(buf);
        for (int b = 0; b < kFrame / 2; ++b)
            sum[static_cast<std::size_t>(b)] += std::abs(buf[static_cast<std::size_t>(b)]);
    }
    return sum;
}

inline double CosineSimilarity(const std::vector<double>& a, const std::vector<double>& b) {
    double ab = 0.0, aa = 0.0, bb = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // Both spectra need some energy, as a silent one would make this 0 / 0.
    return ab / std::sqrt(aa * bb);
}

// Bin 0 is skipped because it holds the constant offset, not a pitch. At 44100 Hz, a peak in bin
// 41 reads as about 441 Hz.
inline double PeakHz(const std::vector<double>& spectrum, int rate) {
    std::size_t best = 1;
    for (std::size_t b = 1; b < spectrum.size(); ++b)
        if (spectrum[b] > spectrum[best]) best = b;
    return static_cast<double>(best) * rate / kFrame;
}

}  // namespace test_audio
