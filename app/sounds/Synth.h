#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// Small offline synthesiser used to build the game's sounds at start-up. Times are in seconds, frequencies
// in Hz, amplitudes linear (1 = full scale before normalising).
namespace app::synth {

inline constexpr int kRate = engine::AudioClip::kDefaultSampleRate;

// Float mix bus. A looping bus wraps writes past its end to the start, so tails continue across the loop
// point and the loop is seamless by construction.
struct Bus {
    std::vector<float> samples;
    bool loop = false;

    static Bus Looping(double seconds);
    // Grows a one-shot bus so [0, count) is writable; a looping bus never grows.
    void Reserve(int64_t count);
};

// Table sine, phase in cycles.
float Sine(double phase);
// MIDI note number to frequency (69 = A4 = 440 Hz).
double NoteHz(double midi);

// Attack (raised-cosine), exponential decay towards `sustain` with time constant `decay`, then a release
// that reaches exactly zero `release` seconds after the note's hold time.
struct Envelope {
    double attack = 0.004;
    double decay = 0.2;
    float sustain = 0.0f;
    double release = 0.05;
};

enum class Wave { kSine, kTriangle };

struct Tone {
    double start = 0.0;
    double hold = 0.2;  // release begins here; the note lasts hold + env.release
    double freq = 440.0;
    double freqEnd = 0.0;  // > 0: exponential glide to this over `sweep` seconds
    double sweep = 0.0;
    float amp = 0.5f;
    Wave wave = Wave::kSine;
    Envelope env;
    double fmRatio = 0.0;  // > 0 enables a sine modulator at freq * ratio
    float fmIndex = 0.0f;
    double fmDecay = 0.0;  // > 0: index decays with this time constant (bright attack, mellow tail)
    double vibratoHz = 0.0;
    double vibratoCents = 0.0;
    double phase = 0.0;  // starting phase in cycles
};
void AddTone(Bus& bus, const Tone& tone);

// A struck bell or chime: inharmonic sine partials, higher ones dying faster.
struct Bell {
    double start = 0.0;
    double freq = 880.0;
    float amp = 0.4f;
    double decay = 0.35;
    double length = 1.0;
    float brightness = 1.0f;  // scales the upper partials
};
void AddBell(Bus& bus, const Bell& bell);

enum class Filter { kLowPass, kBandPass, kHighPass };

struct Noise {
    double start = 0.0;
    double hold = 0.05;
    float amp = 0.3f;
    Envelope env;
    Filter filter = Filter::kBandPass;
    double cutoff = 1000.0;
    double cutoffEnd = 0.0;  // > 0: exponential sweep of the cutoff across the note
    double q = 1.0;
    uint32_t seed = 1;
};
void AddNoise(Bus& bus, const Noise& noise);

// Feedback echo; on a looping bus it runs twice round so the wrapped tail is in steady state.
void AddEcho(Bus& bus, double delay, float feedback, float mix, double damping);

// Normalise to `peak`, soft-clip, and (for one-shots) fade the ends so the clip starts and ends on zero.
struct Finish {
    float peak = 0.85f;
    double fadeIn = 0.002;
    double fadeOut = 0.008;
};
engine::AudioClipRef ToClip(std::string name, Bus bus, const Finish& finish);

// For a loop: normalise and soft-clip only, then rotate start to the nearest zero crossing so the first
// play starts clean while the wrap stays continuous.
engine::AudioClipRef ToLoopClip(std::string name, Bus bus, float peak);

}  // namespace app::synth
