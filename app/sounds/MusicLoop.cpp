/*
 * Synthesises the background music as one seamless loop. RenderMusicLoop adds a pad, a bass line
 * and a melody to a shared looping bus, then turns the mix into a clip. The layers take their
 * pitches from the chord and melody tables and place them on the same grid of four bars of four
 * beats. The melody is rendered on its own bus first, so its echo leaves pad and bass dry.
 */
#include "app/sounds/MusicLoop.h"

#include <array>
#include <utility>

#include "app/sounds/Synth.h"

namespace app {
namespace {
using namespace synth;

// Sixteen beats fill the loop, so the tempo follows from its length. That makes four bars, one for
// each entry of kChords; a fifth chord would start at the loop's end.
constexpr double kBeat = kMusicLoopSeconds / 16.0;
constexpr double kBar = 4.0 * kBeat;
constexpr double kEighth = kBeat / 2.0;

struct Chord {
    std::array<int, 4> pad;
    std::array<int, 2> bass;  // on beats 1 and 3
};

// Cmaj7 - Am7 - Fmaj7 - G6, voiced close around middle C so the pad stays soft.
constexpr std::array<Chord, 4> kChords{{
    {{60, 64, 67, 71}, {36, 43}},
    {{57, 60, 64, 67}, {45, 40}},
    {{53, 57, 60, 64}, {41, 48}},
    {{55, 59, 62, 64}, {43, 50}},
}};

// Bar and eighth count from zero. {2, 4, 76, 3} starts at beat 10 of the loop and lasts 1.5 beats,
// ending where {2, 7, 74, 1} begins.
struct Note {
    int bar;
    int eighth;
    int midi;
    int eighths;
};

// Pentatonic-leaning line; the last bar leads back into the first note.
constexpr std::array<Note, 21> kMelody{{
    {0, 0, 76, 2}, {0, 2, 79, 1}, {0, 3, 81, 1}, {0, 4, 79, 2}, {0, 6, 76, 2}, {1, 0, 72, 2}, {1, 2, 76, 1},
    {1, 3, 74, 1}, {1, 4, 72, 2}, {1, 6, 69, 2}, {2, 0, 69, 2}, {2, 2, 72, 1}, {2, 3, 74, 1}, {2, 4, 76, 3},
    {2, 7, 74, 1}, {3, 0, 74, 2}, {3, 2, 71, 1}, {3, 3, 74, 1}, {3, 4, 79, 2}, {3, 6, 74, 1}, {3, 7, 72, 1},
}};

void AddPad(Bus& bus) {
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        for (std::size_t n = 0; n < kChords[c].pad.size(); ++n) {
            const double hz = NoteHz(kChords[c].pad[n]);
            // Two slightly detuned layers breathe against each other instead of a static tone.
            for (int layer = 0; layer < 2; ++layer) {
                Tone t;
                t.start = static_cast<double>(c) * kBar;
                t.hold = kBar;
                // About 4 cents up and 4 down.
                t.freq = hz * (layer == 0 ? 1.0023 : 0.9977);
                t.amp = layer == 0 ? 0.055f : 0.045f;
                t.wave = layer == 0 ? Wave::kSine : Wave::kTriangle;
                t.env = Envelope{0.7, 1.6, 0.65f, 0.9};
                t.vibratoHz = 0.23 + 0.05 * static_cast<double>(n);
                t.vibratoCents = 4.0;
                // Gives each of a chord's eight tones its own starting phase, from 0 to 1.19.
                t.phase = 0.17 * static_cast<double>(n + 4 * layer);
                AddTone(bus, t);
            }
        }
    }
}

void AddBass(Bus& bus) {
    for (std::size_t c = 0; c < kChords.size(); ++c) {
        for (std::size_t b = 0; b < kChords[c].bass.size(); ++b) {
            Tone t;
            t.start = static_cast<double>(c) * kBar + static_cast<double>(b) * 2.0 * kBeat;
            t.hold = 1.6 * kBeat;
            t.freq = NoteHz(kChords[c].bass[b]);
            t.amp = b == 0 ? 0.26f : 0.21f;
            t.env = Envelope{0.02, 0.9, 0.35f, 0.35};
            t.fmRatio = 1.0;  // a touch of upper harmonics so it carries on small speakers
            t.fmIndex = 0.9f;
            t.fmDecay = 0.25;
            AddTone(bus, t);
        }
    }
}

void AddMelody(Bus& bus) {
    Bus lead = Bus::Looping(kMusicLoopSeconds);
    for (const Note& note : kMelody) {
        Tone t;
        t.start = static_cast<double>(note.bar) * kBar + static_cast<double>(note.eighth) * kEighth;
        t.hold = static_cast<double>(note.eighths) * kEighth;
        t.freq = NoteHz(note.midi);
        t.amp = note.eighth == 0 ? 0.26f : 0.21f;
        t.env = Envelope{0.004, 0.32, 0.0f, 0.25};
        t.fmRatio = 1.0;  // bright pluck that mellows as the index decays
        t.fmIndex = 1.6f;
        t.fmDecay = 0.07;
        AddTone(lead, t);
    }
    // Runs once all notes are in, with a delay of three quarters of a beat.
    AddEcho(lead, 1.5 * kEighth, 0.32f, 0.45f, 0.45);
    // Indexing lead by the size of bus relies on both being created with the same loop length.
    for (std::size_t i = 0; i < bus.samples.size(); ++i) bus.samples[i] += lead.samples[i];
}
}  // namespace

engine::AudioClipRef RenderMusicLoop(std::string name) {
    Bus bus = Bus::Looping(kMusicLoopSeconds);
    AddPad(bus);
    AddBass(bus);
    AddMelody(bus);
    return ToLoopClip(std::move(name), std::move(bus), 0.6f);
}

}  // namespace app
