#include "Music.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Dsp.h"
#include "Instruments.h"
#include "Noise.h"
#include "OnePole.h"
#include "Reverb.h"

namespace sfxgen {

namespace {

using namespace instruments;

// Dotted quarter = 92: a steady hauling pace.
constexpr double EIGHTH = 60.0 / (92.0 * 3.0);
constexpr int EIGHTHS_PER_BAR = 6;
constexpr double BAR = EIGHTH * EIGHTHS_PER_BAR;
constexpr int BARS_PER_SECTION = 8;

struct Note {
    int At;      // eighth within the bar
    int Length;  // in eighths
    int Midi;
};
using Bar = std::vector<Note>;
using Tune = std::array<Bar, BARS_PER_SECTION>;

struct Chord {
    int Bass;                  // root of the bass line
    std::array<int, 3> Tones;  // strummed voicing
};
const Chord DM{38, {50, 53, 57}};
const Chord C{36, {48, 52, 55}};
const Chord AM{45, {45, 48, 52}};
const Chord GM{43, {46, 50, 55}};
const Chord A{45, {49, 52, 57}};
const Chord F{41, {45, 48, 53}};

// Each bar has two halves (the two dotted-quarter beats), each with its chord.
using ChordChart = std::array<std::array<const Chord*, 2>, BARS_PER_SECTION>;

// The verse: a long-short swing climbing from the fifth, down through the relative major.
const Tune VERSE = {{
    {{0, 2, 69}, {2, 1, 69}, {3, 2, 74}, {5, 1, 74}},
    {{0, 2, 72}, {2, 1, 69}, {3, 2, 67}, {5, 1, 64}},
    {{0, 2, 65}, {2, 1, 67}, {3, 2, 69}, {5, 1, 74}},
    {{0, 3, 72}, {3, 3, 69}},
    {{0, 2, 69}, {2, 1, 69}, {3, 2, 74}, {5, 1, 76}},
    {{0, 2, 77}, {2, 1, 76}, {3, 2, 74}, {5, 1, 70}},
    {{0, 2, 69}, {2, 1, 67}, {3, 2, 64}, {5, 1, 61}},
    {{0, 5, 62}},
}};
// The same verse, its last bar climbing into the chorus.
const Bar VERSE_LEAD_IN = {{0, 3, 62}, {3, 1, 65}, {4, 1, 67}, {5, 1, 69}};

// The chorus: higher, everyone joins in.
const Tune CHORUS = {{
    {{0, 2, 72}, {2, 1, 72}, {3, 2, 77}, {5, 1, 72}},
    {{0, 2, 76}, {2, 1, 74}, {3, 2, 72}, {5, 1, 67}},
    {{0, 2, 69}, {2, 1, 70}, {3, 2, 72}, {5, 1, 74}},
    {{0, 3, 76}, {3, 3, 72}},
    {{0, 2, 77}, {2, 1, 76}, {3, 2, 74}, {5, 1, 72}},
    {{0, 2, 67}, {2, 1, 69}, {3, 2, 72}, {5, 1, 76}},
    {{0, 1, 74}, {1, 1, 72}, {2, 1, 70}, {3, 2, 69}, {5, 1, 73}},
    {{0, 5, 74}},
}};

const ChordChart VERSE_CHORDS = {
    {{&DM, &DM}, {&C, &C}, {&DM, &DM}, {&AM, &AM}, {&DM, &DM}, {&GM, &GM}, {&A, &A}, {&DM, &DM}}};
const ChordChart CHORUS_CHORDS = {
    {{&F, &F}, {&C, &C}, {&DM, &DM}, {&AM, &AM}, {&F, &F}, {&C, &C}, {&GM, &A}, {&DM, &DM}}};

enum class LEAD { REED, WHISTLE };

struct Section {
    const Tune* Melody;
    const ChordChart* Chords;
    LEAD Lead;
    bool Harmony;  // a second voice a third below the tune
    bool Shaker;
    bool LeadIn;  // last bar climbs into the next section
};

// Verse, verse, chorus, chorus, verse on the whistle, full chorus; then round again.
const Section FORM[] = {
    {&VERSE, &VERSE_CHORDS, LEAD::REED, false, false, false},
    {&VERSE, &VERSE_CHORDS, LEAD::REED, false, true, true},
    {&CHORUS, &CHORUS_CHORDS, LEAD::REED, true, true, false},
    {&CHORUS, &CHORUS_CHORDS, LEAD::REED, true, true, false},
    {&VERSE, &VERSE_CHORDS, LEAD::WHISTLE, false, true, true},
    {&CHORUS, &CHORUS_CHORDS, LEAD::WHISTLE, true, true, false},
};

// Two steps down the D minor scale; the raised seventh (C sharp) counts as C.
int ThirdBelow(int midi) {
    static const int scale[] = {0, 2, 3, 5, 7, 8, 10};  // semitones above D
    int rel = ((midi - 62) % 12 + 12) % 12;
    int octave = (midi - 62 - rel) / 12;
    int degree = 0;
    for (int i = 0; i < 7; ++i)
        if (scale[i] <= rel) degree = i;
    int target = degree - 2;
    int octaveShift = 0;
    if (target < 0) {
        target += 7;
        octaveShift = -1;
    }
    return 62 + 12 * (octave + octaveShift) + scale[target];
}

// Runs a filter over a loop twice and keeps the second pass: the filter then starts the loop in the
// state it ends it in, so the seam is as smooth as every other sample.
template <class Filter>
void ProcessCircular(Sound& loop, Filter& filter, double wet, double dry) {
    for (std::size_t i = 0; i < loop.Length(); ++i) filter.Process(loop[i]);
    for (std::size_t i = 0; i < loop.Length(); ++i) loop[i] = dry * loop[i] + wet * filter.Process(loop[i]);
}

Sound Surf(std::size_t length, double swellPeriod) {
    // Periodic noise filtered circularly stays periodic.
    Sound surf = Sound::OfSamples(length);
    Noise noise(4242);
    for (std::size_t i = 0; i < length; ++i) surf[i] = noise.White();
    OnePole low = OnePole::LowPass(450.0);
    ProcessCircular(surf, low, 1.0, 0.0);
    for (std::size_t i = 0; i < length; ++i) {
        double t = Sound::Time(i);
        double swell = 0.5 - 0.5 * std::cos(TWO_PI * t / swellPeriod);
        surf[i] *= swell * swell;
    }
    return surf;
}

}  // namespace

Sound Music::Compose() {
    constexpr int sections = sizeof(FORM) / sizeof(FORM[0]);
    const double total = BAR * BARS_PER_SECTION * sections;
    Sound loop(total);
    std::uint64_t seed = 5000;

    for (int s = 0; s < sections; ++s) {
        const Section& section = FORM[s];
        for (int b = 0; b < BARS_PER_SECTION; ++b) {
            const double barStart = BAR * (s * BARS_PER_SECTION + b);
            const bool lastBar = b == BARS_PER_SECTION - 1;
            const Bar& bar = (lastBar && section.LeadIn) ? VERSE_LEAD_IN : (*section.Melody)[b];

            for (const Note& n : bar) {
                double at = barStart + n.At * EIGHTH;
                double gate = n.Length * EIGHTH * 0.88;  // slightly detached, as a squeezebox is played
                double accent = (n.At == 0 || n.At == 3) ? 1.0 : 0.85;
                Sound voice = section.Lead == LEAD::REED ? Reed(NoteHz(n.Midi), gate, accent)
                                                         : Whistle(NoteHz(n.Midi + 12), gate, accent, ++seed);
                loop.MixWrapped(voice, at, section.Lead == LEAD::REED ? 0.42 : 0.3);
                if (section.Harmony) loop.MixWrapped(Reed(NoteHz(ThirdBelow(n.Midi)), gate, accent), at, 0.2);
            }

            for (int half = 0; half < 2; ++half) {
                const Chord& chord = *(*section.Chords)[b][half];
                const double beat = barStart + half * 3 * EIGHTH;
                // Oom-pah-pah: the bass on the beat, the root first, then the fifth.
                int bass = half == 0 ? chord.Bass : chord.Bass + 7;
                if (bass > 47) bass -= 12;
                loop.MixWrapped(Bass(NoteHz(bass), 2.0 * EIGHTH, 1.0, ++seed), beat, 0.7);
                for (int off = 1; off <= 2; ++off) {
                    double vel = off == 1 ? 0.35 : 0.5;
                    for (int k = 0; k < 3; ++k) {
                        // A downward strum: strings sound a few milliseconds apart.
                        Sound str = String(NoteHz(chord.Tones[k]), 0.45, vel, ++seed);
                        loop.MixWrapped(str, beat + off * EIGHTH + 0.007 * k, 0.3);
                    }
                }
            }

            // Frame drum: deep strokes on the beats, taps between; a little run at each section's end.
            loop.MixWrapped(FrameDrum(1.0, true, ++seed), barStart, 0.32);
            loop.MixWrapped(FrameDrum(0.8, true, ++seed), barStart + 3 * EIGHTH, 0.32);
            if (lastBar) {
                for (int e : {4, 5})
                    loop.MixWrapped(FrameDrum(0.5 + 0.1 * e, false, ++seed), barStart + e * EIGHTH, 0.5);
                loop.MixWrapped(FrameDrum(0.5, false, ++seed), barStart + 5.5 * EIGHTH, 0.45);
            } else {
                for (int e : {2, 5})
                    loop.MixWrapped(FrameDrum(0.45, false, ++seed), barStart + e * EIGHTH, 0.5);
            }
            if (section.Shaker) {
                for (int e = 0; e < EIGHTHS_PER_BAR; ++e) {
                    double vel = (e == 0 || e == 3) ? 1.0 : 0.6;
                    loop.MixWrapped(Shaker(vel, ++seed), barStart + e * EIGHTH, 0.12);
                }
            }
        }
    }

    // The sea under it all, swelling every four bars.
    loop.MixWrapped(Surf(loop.Length(), 4.0 * BAR), 0.0, 0.1);

    Reverb room(0.55, 0.4);
    ProcessCircular(loop, room, 0.22, 1.0);
    OnePole dc = OnePole::HighPass(15.0);
    ProcessCircular(loop, dc, 1.0, 0.0);

    // Leave headroom so the saturation only rounds off the loudest drum strokes.
    for (std::size_t i = 0; i < loop.Length(); ++i) loop[i] = SoftClip(0.75 * loop[i]);
    loop.Rotate(FindLoopStart(loop, Sound::IndexOf(0.03)));
    loop.Normalise(-1.0);
    return loop;
}

std::size_t Music::FindLoopStart(const Sound& loop, std::size_t searchSamples) {
    const std::size_t n = loop.Length();
    if (n < 3) return 0;
    auto at = [&](std::size_t i) { return loop[i % n]; };
    std::size_t best = 0;
    double bestScore = std::numeric_limits<double>::infinity();
    // Look just before the downbeat, so the tune still starts on its first beat.
    std::size_t from = n - std::min(searchSamples, n - 2);
    for (std::size_t k = from; k <= n; ++k) {
        double prev = at(k - 1), cur = at(k), next = at(k + 1);
        if (!(prev < 0.0 && cur >= 0.0)) continue;
        double curvature = std::abs(next - 2.0 * cur + prev);
        double score = std::abs(prev) + std::abs(cur) + 4.0 * curvature;
        if (score < bestScore) {
            bestScore = score;
            best = k % n;
        }
    }
    return best;
}

}  // namespace sfxgen
