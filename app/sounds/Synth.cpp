/*
 * Renders notes and filtered noise into a float sample bus and turns the finished bus into a
 * 16-bit clip. AddTone and AddNoise take gain and length from an EnvelopeRun, grow the bus with
 * Reserve, then write through a Cursor. That order matters, because growing can move the samples
 * and the Cursor keeps a raw pointer. AddBell stacks AddTone calls, and AddEcho works on what the
 * bus already holds. ToClip trims and fades a one-shot, while ToLoopClip keeps the length and only
 * rotates the start.
 */
#include "app/sounds/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace app::synth {
namespace {
constexpr int kTableBits = 12;
constexpr int kTableSize = 1 << kTableBits;

// The extra entry lets interpolation read t[i + 1] at the last index, 4095, without wrapping.
const std::array<float, kTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, kTableSize + 1> t{};
        for (int i = 0; i <= kTableSize; ++i)
            t[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kTableSize));
        return t;
    }();
    return table;
}

// Rounds to the nearest sample; negative times become 0.
int64_t ToSamples(double seconds) {
    return std::max<int64_t>(0, std::llround(seconds * kRate));
}

// Keeps the fraction of a cycle, also for negative input: -0.25 becomes 0.75.
double Wrap(double phase) {
    return phase - std::floor(phase);
}

// Per-sample envelope without a transcendental call per sample.
class EnvelopeRun {
  public:
    // Attack and release last at least one sample because Next divides by both. A zero decay gives
    // a step of 0, which drops to the sustain level after one sample.
    EnvelopeRun(const Envelope& env, double hold)
        : attackN_(std::max<int64_t>(1, ToSamples(env.attack))),
          holdN_(ToSamples(hold)),
          releaseN_(std::max<int64_t>(1, ToSamples(env.release))),
          sustain_(env.sustain),
          decayStep_(env.decay > 0.0 ? static_cast<float>(std::exp(-1.0 / (env.decay * kRate))) : 0.0f) {}

    // A note with no sustain is over once its decay is inaudible (-80 dB), often long before its release.
    int64_t Length() const {
        const int64_t full = holdN_ + releaseN_;
        if (sustain_ > 0.0f || decayStep_ <= 0.0f) return full;
        // Falling to 1e-4 takes about 9.2 time constants, so a 0.05 s decay stops at about 0.46 s
        // even where hold plus release run to 0.6 s.
        const auto audible = attackN_ + static_cast<int64_t>(std::log(1e-4) / std::log(decayStep_));
        return std::min(full, audible);
    }

    // Call once per sample, in order, as each call advances the state. Gain rises on a half
    // cosine, falls exponentially toward sustain, then releases on a squared ramp.
    float Next() {
        float g;
        if (i_ < holdN_) {
            if (i_ < attackN_) {
                const double x = static_cast<double>(i_) / attackN_;
                g = 0.5f - 0.5f * Sine(0.5 * x + 0.25);
            } else {
                g = sustain_ + (1.0f - sustain_) * decay_;
                decay_ *= decayStep_;
            }
            // Release starts from the level actually reached, even if the hold ends during the
            // attack; a fixed start level would make the gain jump.
            releaseFrom_ = g;
        } else {
            const float r = 1.0f - static_cast<float>(i_ - holdN_) / releaseN_;
            g = releaseFrom_ * r * r;
        }
        ++i_;
        return g;
    }

  private:
    int64_t attackN_, holdN_, releaseN_;
    float sustain_;
    float decayStep_;
    float decay_ = 1.0f;
    float releaseFrom_ = 0.0f;
    int64_t i_ = 0;
};

// Topology-preserving state-variable filter.
class Svf {
  public:
    // Changes the coefficients only and leaves ic1_ and ic2_ alone, so a sweep can retune
    // mid-sound. Call it before the first Process, as the coefficients start at zero.
    void Set(double cutoff, double q) {
        // The upper limit stays below half the sample rate, where the tangent would blow up.
        const double fc = std::clamp(cutoff, 20.0, 0.45 * kRate);
        const double g = std::tan(std::numbers::pi * fc / kRate);
        k_ = 1.0 / std::max(q, 0.1);
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    float Process(float in, Filter mode) {
        const double v3 = in - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (mode) {
            case Filter::kLowPass:
                return static_cast<float>(v2);
            case Filter::kBandPass:
                return static_cast<float>(k_ * v1);  // unity gain at the centre
            case Filter::kHighPass:
                return static_cast<float>(in - k_ * v1 - v2);
        }
        return 0.0f;
    }

  private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
    double ic1_ = 0.0, ic2_ = 0.0;
};

class XorShift {
  public:
    // A xorshift state of zero stays zero, so a zero seed is swapped for a fixed nonzero one.
    explicit XorShift(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) * (2.0f / 4294967296.0f) - 1.0f;
    }

  private:
    uint32_t s_;
};

constexpr double kPhaseUnits = 4294967296.0;  // one cycle in 32-bit fixed point; wraps for free
constexpr int kFracBits = 32 - kTableBits;
constexpr int kVibratoEvery = 32;

// Phase added per sample; a quarter of the sample rate gives 2^30. The int64_t step keeps the
// conversion defined for values beyond 32 bits, and the narrowing then wraps by whole cycles.
uint32_t PhaseStep(double hz) {
    return static_cast<uint32_t>(static_cast<int64_t>(hz * (kPhaseUnits / kRate)));
}

uint32_t StartPhase(double cycles) {
    return static_cast<uint32_t>(std::llround(Wrap(cycles) * kPhaseUnits));
}

float SineAt(uint32_t phase) {
    const auto& t = SineTable();
    // The top 12 bits pick the table entry and the low 20 bits the blend toward the next one.
    const uint32_t i = phase >> kFracBits;
    const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1u)) * (1.0f / (1u << kFracBits));
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// Sine-aligned: 0 at phase 0, peak at a quarter cycle.
float TriangleAt(uint32_t phase) {
    // The added quarter cycle wraps in unsigned arithmetic: at three quarters of a cycle x is 0
    // and the result is -1.
    const float x = static_cast<float>(phase + 0x40000000u) * (1.0f / 4294967296.0f);
    return 1.0f - 4.0f * std::abs(x - 0.5f);
}

// Sequential writer into a bus; wraps on a looping bus.
class Cursor {
  public:
    // On a looping bus the start wraps (250 in 100 samples becomes 50), which needs a non-empty
    // bus. On a plain bus nothing is checked, so the caller must Reserve the whole range first.
    Cursor(Bus& bus, int64_t index)
        : data_(bus.samples.data()), size_(static_cast<int64_t>(bus.samples.size())) {
        index_ = bus.loop ? ((index % size_) + size_) % size_ : index;
        loop_ = bus.loop;
    }
    void Add(float v) {
        data_[index_] += v;
        if (++index_ == size_ && loop_) index_ = 0;
    }

  private:
    float* data_;
    int64_t size_;
    int64_t index_ = 0;
    bool loop_ = false;
};

float PeakOf(const std::vector<float>& x) {
    float peak = 0.0f;
    for (float v : x) peak = std::max(peak, std::abs(v));
    return peak;
}

// Normalise, then round off the few highest peaks with a soft knee, then scale to `peak`.
void Level(std::vector<float>& x, float peak) {
    constexpr float kDrive = 1.15f;
    constexpr float kKnee = 0.75f;
    const float raw = PeakOf(x);
    // A silent bus is left as it is; dividing by its zero peak would fill it with NaN.
    if (raw <= 0.0f) return;
    const float scale = kDrive / raw;
    for (float& v : x) {
        // The highest peak enters at 1.15 and leaves the knee at about 0.98, while levels up to
        // 0.75 keep their shape.
        const float a = std::abs(v * scale);
        const float shaped =
            a <= kKnee ? a : kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
        v = std::copysign(shaped, v);
    }
    // The knee has changed the peak, so it is measured again to land on `peak`.
    const float shapedPeak = PeakOf(x);
    for (float& v : x) v *= peak / shapedPeak;
}

engine::AudioClipRef Quantise(std::string name, const std::vector<float>& x) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = kRate;
    clip->samples.reserve(x.size());
    for (float v : x) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        clip->samples.push_back(static_cast<int16_t>(q));
    }
    return clip;
}
}  // namespace

Bus Bus::Looping(double seconds) {
    Bus bus;
    // At least one sample, because Cursor and AddEcho take indices modulo the size.
    bus.samples.assign(static_cast<std::size_t>(std::max<int64_t>(1, ToSamples(seconds))), 0.0f);
    bus.loop = true;
    return bus;
}

// Only grows, and with silence, so layers can be added in any order of start time. A looping bus
// keeps its length.
void Bus::Reserve(int64_t count) {
    if (!loop && count > static_cast<int64_t>(samples.size()))
        samples.resize(static_cast<std::size_t>(count), 0.0f);
}

// Takes cycles, not radians: 0.25 gives 1. Envelopes and fades pass 0.5 * x + 0.25 to get a half
// cosine.
float Sine(double phase) {
    const double pos = Wrap(phase) * kTableSize;
    // Wrap() can round up to exactly 1 for tiny negative phases; stay inside the table.
    const int i = std::min(static_cast<int>(pos), kTableSize - 1);
    const auto frac = static_cast<float>(pos - i);
    const auto& t = SineTable();
    return t[i] + (t[i + 1] - t[i]) * frac;
}

// Equal temperament around note 69 at 440 Hz; twelve steps double the pitch, so note 81 gives 880.
double NoteHz(double midi) {
    return 440.0 * std::exp2((midi - 69.0) / 12.0);
}

namespace {
// The oscillator loop, specialised so the per-sample path has no mode branches.
template <bool kFm, bool kSine>
void RenderTone(const Tone& tone, EnvelopeRun env, Cursor out) {
    const int64_t count = env.Length();
    const bool glide = tone.freqEnd > 0.0 && tone.sweep > 0.0;
    const int64_t glideN = glide ? std::max<int64_t>(1, ToSamples(tone.sweep)) : 0;
    // A constant ratio per sample makes the glide even in pitch: 640 to 380 Hz passes about 493 Hz
    // at half time, not 510.
    const double glideStep =
        glide ? std::pow(tone.freqEnd / tone.freq, 1.0 / static_cast<double>(glideN)) : 1.0;
    const auto fmStep =
        static_cast<float>(tone.fmDecay > 0.0 ? std::exp(-1.0 / (tone.fmDecay * kRate)) : 1.0);
    const bool vibrato = tone.vibratoHz > 0.0 && tone.vibratoCents != 0.0;
    // Linear form of 2^(cents / 1200): 5 cents swing the pitch by about 0.0029 of its value each
    // way.
    const double vibratoDepth = tone.vibratoCents * std::numbers::ln2 / 1200.0;
    const uint32_t vibInc = PhaseStep(tone.vibratoHz);

    double freq = tone.freq;
    uint32_t phase = StartPhase(tone.phase);
    uint32_t modPhase = 0;
    uint32_t vibPhase = 0;
    uint32_t inc = PhaseStep(freq);
    uint32_t modInc = PhaseStep(freq * tone.fmRatio);
    // Index in phase units (cycles * 2^32); float is plenty as it only scales the modulator.
    auto index = static_cast<float>(tone.fmIndex / (2.0 * std::numbers::pi) * kPhaseUnits);
    for (int64_t i = 0; i < count; ++i) {
        uint32_t p = phase;
        if constexpr (kFm) {
            // The modulator shifts only the read position, so `phase` keeps the true pitch. Going
            // through int64_t lets a negative offset wrap backwards.
            p += static_cast<uint32_t>(static_cast<int64_t>(index * SineAt(modPhase)));
            index *= fmStep;
            modPhase += modInc;
        }
        out.Add((kSine ? SineAt(p) : TriangleAt(p)) * tone.amp * env.Next());

        if (vibrato && i % kVibratoEvery == 0) {
            // Vibrato is slow, so a block-rate update is inaudible and keeps the inner loop cheap.
            const double f = freq * (1.0 + vibratoDepth * SineAt(vibPhase));
            // One update covers 32 samples, so the vibrato phase moves 32 steps at once.
            vibPhase += vibInc * kVibratoEvery;
            inc = PhaseStep(f);
            if constexpr (kFm) modInc = PhaseStep(f * tone.fmRatio);
        }
        phase += inc;
        if (i < glideN) {
            freq *= glideStep;
            // With vibrato on, the block above picks up the gliding `freq`; setting `inc` here
            // would overwrite the vibrato.
            if (!vibrato) {
                inc = PhaseStep(freq);
                if constexpr (kFm) modInc = PhaseStep(freq * tone.fmRatio);
            }
        }
    }
}
}  // namespace

void AddTone(Bus& bus, const Tone& tone) {
    EnvelopeRun env(tone.env, tone.hold);
    const int64_t first = ToSamples(tone.start);
    bus.Reserve(first + env.Length());
    const Cursor out(bus, first);
    // With either value at zero the modulator adds nothing, so the cheaper plain loop gives the
    // same wave.
    const bool fm = tone.fmRatio > 0.0 && tone.fmIndex != 0.0f;
    const bool sine = tone.wave == Wave::kSine;
    if (fm) {
        sine ? RenderTone<true, true>(tone, env, out) : RenderTone<true, false>(tone, env, out);
    } else {
        sine ? RenderTone<false, true>(tone, env, out) : RenderTone<false, false>(tone, env, out);
    }
}

void AddBell(Bus& bus, const Bell& bell) {
    struct Partial {
        double ratio;
        float amp;
        double decayScale;
    };
    // Near-harmonic with a stretched top, like a small metal bar; the 1.003 twin gives a slow shimmer.
    static constexpr std::array<Partial, 6> kPartials{{
        {1.0, 1.0f, 1.0},
        {1.003, 0.35f, 0.9},
        {2.0, 0.42f, 0.55},
        {3.01, 0.2f, 0.4},
        {4.16, 0.12f, 0.28},
        {5.43, 0.07f, 0.2},
    }};
    // Hold plus release add up to `length`; the release takes 30% of a short bell and at most 0.12
    // s of a long one.
    const double release = std::min(0.12, bell.length * 0.3);
    for (std::size_t p = 0; p < kPartials.size(); ++p) {
        const Partial& partial = kPartials[p];
        const double freq = bell.freq * partial.ratio;
        // Partials near half the sample rate are dropped before they can fold back as false tones,
        // so very high notes have fewer of them.
        if (freq > 0.42 * kRate) continue;
        Tone t;
        t.start = bell.start;
        t.hold = bell.length - release;
        t.freq = freq;
        // Gentle roll-off above 8 kHz keeps high pings from turning glassy and harsh.
        const double rolloff = 1.0 / (1.0 + (freq / 8000.0) * (freq / 8000.0));
        // The roll-off halves a partial at 8 kHz and leaves 0.8 at 4 kHz. Brightness skips the
        // fundamental and its twin, so it changes the colour and not the body.
        t.amp = bell.amp * partial.amp * (p >= 2 ? bell.brightness : 1.0f) * static_cast<float>(rolloff);
        t.env = Envelope{0.0015, bell.decay * partial.decayScale, 0.0f, release};
        t.phase = 0.13 * static_cast<double>(p);
        AddTone(bus, t);
    }
}

void AddNoise(Bus& bus, const Noise& noise) {
    EnvelopeRun env(noise.env, noise.hold);
    const int64_t first = ToSamples(noise.start);
    const int64_t count = env.Length();
    bus.Reserve(first + count);

    Cursor out(bus, first);
    XorShift rng(noise.seed);
    Svf svf;
    const bool sweep = noise.cutoffEnd > 0.0;
    constexpr int kCoeffEvery = 16;
    for (int64_t i = 0; i < count; ++i) {
        // Updating every 16 samples saves a tangent and a power per sample; i = 0 counts, so the
        // filter is set before its first use.
        if (i % kCoeffEvery == 0) {
            const double x = static_cast<double>(i) / static_cast<double>(count);
            svf.Set(sweep ? noise.cutoff * std::pow(noise.cutoffEnd / noise.cutoff, x) : noise.cutoff,
                    noise.q);
        }
        out.Add(svf.Process(rng.Next(), noise.filter) * noise.amp * env.Next());
    }
}

void AddEcho(Bus& bus, double delay, float feedback, float mix, double damping) {
    const int64_t d = std::max<int64_t>(1, ToSamples(delay));
    if (!bus.loop) {
        // Room for the echo tail to fall below -60 dB.
        const double repeats = std::ceil(std::log(0.001) / std::log(std::clamp(feedback, 0.01f, 0.95f)));
        // Feedback 0.25 needs 5 repeats, so a 0.14 s delay adds 0.7 s. The bus must grow before
        // `dry` is copied, or the tail has no room.
        bus.Reserve(static_cast<int64_t>(bus.samples.size()) + d * static_cast<int64_t>(repeats));
    }
    const std::vector<float> dry = bus.samples;
    const auto n = static_cast<int64_t>(dry.size());
    std::vector<float> wet(dry.size(), 0.0f);
    const auto lpCoeff = static_cast<float>(std::clamp(1.0 - damping, 0.0, 1.0));
    float lp = 0.0f;
    // On a loop, the first pass finds no echoes yet before the seam; the second reads the tail
    // left by the first, so echoes from the end carry into the start.
    const int passes = bus.loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (int64_t i = 0; i < n; ++i) {
            int64_t j = i - d;
            float in = 0.0f, back = 0.0f;
            if (j < 0 && bus.loop) j = ((j % n) + n) % n;
            if (j >= 0) {
                in = dry[static_cast<std::size_t>(j)];
                back = wet[static_cast<std::size_t>(j)];
            }
            // One-pole low-pass in the feedback path, so each repeat is duller than the last.
            // Damping 0.4 gives a coefficient of 0.6.
            lp += lpCoeff * (back - lp);
            wet[static_cast<std::size_t>(i)] = in + feedback * lp;
        }
    }
    for (int64_t i = 0; i < n; ++i)
        bus.samples[static_cast<std::size_t>(i)] += mix * wet[static_cast<std::size_t>(i)];
}

engine::AudioClipRef ToClip(std::string name, Bus bus, const Finish& finish) {
    std::vector<float>& x = bus.samples;
    // Levelling comes first because the trim threshold below is relative to the final peak.
    Level(x, finish.peak);
    // Drop the inaudible end of long tails (below -70 dB) so clips hold no dead air.
    const float floor = 3e-4f * finish.peak;
    auto last = static_cast<int64_t>(x.size());
    while (last > 0 && std::abs(x[static_cast<std::size_t>(last - 1)]) < floor) --last;
    // Keeps up to 5 ms past the last audible sample; an all-silent bus shrinks to that length at
    // most.
    x.resize(
        static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(x.size()), last + ToSamples(0.005))));
    const auto n = static_cast<int64_t>(x.size());
    // Both fades are capped at the clip length, so on a very short clip they overlap and multiply.
    // They bring the first and last samples to 0, which avoids clicks.
    const int64_t in = std::min(n, std::max<int64_t>(1, ToSamples(finish.fadeIn)));
    const int64_t out = std::min(n, std::max<int64_t>(1, ToSamples(finish.fadeOut)));
    for (int64_t i = 0; i < in; ++i)
        x[static_cast<std::size_t>(i)] *= 0.5f - 0.5f * Sine(0.5 * i / in + 0.25);
    for (int64_t i = 0; i < out; ++i)
        x[static_cast<std::size_t>(n - 1 - i)] *= 0.5f - 0.5f * Sine(0.5 * i / out + 0.25);
    return Quantise(std::move(name), x);
}

engine::AudioClipRef ToLoopClip(std::string name, Bus bus, float peak) {
    std::vector<float>& x = bus.samples;
    Level(x, peak);
    const auto n = static_cast<int64_t>(x.size());
    const int64_t window = std::min<int64_t>(n, ToSamples(0.010));
    int64_t best = 0;
    float bestAbs = 2.0f;
    for (int64_t r = 0; r < window; ++r) {
        // At r = 0 this looks back to the last sample, its neighbour across the loop seam.
        const float prev = x[static_cast<std::size_t>((r - 1 + n) % n)];
        const float cur = x[static_cast<std::size_t>(r)];
        const bool crossing = (prev <= 0.0f) != (cur <= 0.0f);
        // With samples inside -1 to 1, a zero crossing scores below 1 and other samples 1 or more,
        // so the quietest crossing wins and the quietest sample is the fallback.
        const float score = crossing ? std::abs(cur) : 1.0f + std::abs(cur);
        if (score < bestAbs) {
            bestAbs = score;
            best = r;
        }
    }
    // Rotation keeps the samples and the length, and only starts the cycle up to 10 ms later;
    // trimming or fading here would break the seam.
    std::rotate(x.begin(), x.begin() + best, x.end());
    return Quantise(std::move(name), x);
}

}  // namespace app::synth
