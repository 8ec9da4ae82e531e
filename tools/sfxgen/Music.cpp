#include "Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "Biquad.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Reverb.h"

namespace sfxgen {

namespace {

using namespace instruments;

constexpr int EIGHTHS_PER_BAR = 6;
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

// Gentle and open, for the menus: a music-box tune over soft chords, no drums.
const Tune MENU_TUNE = {{
    {{0, 3, 69}, {3, 2, 65}, {5, 1, 67}},
    {{0, 2, 69}, {2, 1, 72}, {3, 3, 70}},
    {{0, 2, 69}, {2, 1, 67}, {3, 2, 65}, {5, 1, 64}},
    {{0, 6, 62}},
    {{0, 3, 65}, {3, 2, 69}, {5, 1, 72}},
    {{0, 2, 74}, {2, 1, 72}, {3, 3, 70}},
    {{0, 2, 69}, {2, 1, 67}, {3, 2, 64}, {5, 1, 61}},
    {{0, 6, 62}},
}};
const ChordChart MENU_CHORDS = {
    {{&DM, &DM}, {&GM, &GM}, {&F, &C}, {&DM, &DM}, {&F, &F}, {&GM, &GM}, {&A, &A}, {&DM, &DM}}};

// Dusk on the river: low, winding, a little uneasy.
const Tune JUNGLE_TUNE = {{
    {{0, 2, 62}, {2, 1, 65}, {3, 2, 69}, {5, 1, 67}},
    {{0, 3, 65}, {3, 3, 64}},
    {{0, 2, 62}, {2, 1, 65}, {3, 2, 70}, {5, 1, 69}},
    {{0, 3, 67}, {3, 3, 69}},
    {{0, 2, 74}, {2, 1, 72}, {3, 2, 70}, {5, 1, 69}},
    {{0, 2, 67}, {2, 1, 65}, {3, 2, 64}, {5, 1, 65}},
    {{0, 3, 67}, {3, 2, 64}, {5, 1, 61}},
    {{0, 6, 62}},
}};
const ChordChart JUNGLE_CHORDS = {
    {{&DM, &DM}, {&C, &C}, {&GM, &GM}, {&A, &A}, {&GM, &GM}, {&C, &C}, {&A, &A}, {&DM, &DM}}};

// The fort: a horn call and a march.
const Tune FORT_TUNE = {{
    {{0, 2, 62}, {2, 1, 69}, {3, 2, 69}, {5, 1, 69}},
    {{0, 2, 70}, {2, 1, 69}, {3, 3, 67}},
    {{0, 2, 65}, {2, 1, 67}, {3, 2, 69}, {5, 1, 65}},
    {{0, 3, 64}, {3, 3, 57}},
    {{0, 2, 62}, {2, 1, 69}, {3, 2, 74}, {5, 1, 74}},
    {{0, 2, 72}, {2, 1, 70}, {3, 3, 69}},
    {{0, 2, 67}, {2, 1, 65}, {3, 2, 64}, {5, 1, 61}},
    {{0, 6, 62}},
}};
const ChordChart FORT_CHORDS = {
    {{&DM, &DM}, {&GM, &GM}, {&F, &F}, {&A, &A}, {&DM, &DM}, {&F, &F}, {&A, &A}, {&DM, &DM}}};

// The storm: driving repeated notes, high and urgent.
const Tune STORM_TUNE = {{
    {{0, 1, 74}, {1, 1, 74}, {2, 1, 74}, {3, 2, 77}, {5, 1, 76}},
    {{0, 1, 74}, {1, 1, 72}, {2, 1, 70}, {3, 3, 69}},
    {{0, 1, 70}, {1, 1, 70}, {2, 1, 70}, {3, 2, 74}, {5, 1, 72}},
    {{0, 3, 69}, {3, 3, 73}},
    {{0, 1, 74}, {1, 1, 74}, {2, 1, 74}, {3, 2, 77}, {5, 1, 79}},
    {{0, 2, 81}, {2, 1, 79}, {3, 2, 77}, {5, 1, 76}},
    {{0, 2, 74}, {2, 1, 73}, {3, 2, 76}, {5, 1, 73}},
    {{0, 6, 74}},
}};
const ChordChart STORM_CHORDS = {
    {{&DM, &DM}, {&GM, &GM}, {&GM, &GM}, {&A, &A}, {&DM, &DM}, {&F, &F}, {&A, &A}, {&DM, &DM}}};

enum class LEAD { REED, WHISTLE, BRASS, BELL };
enum class DRUMS { NONE, SHANTY, HAND, MARCH, POUNDING };
enum class AMBIENCE { SURF, RIVER, WIND, STORM };

struct Section {
    const Tune* Melody;
    const ChordChart* Chords;
    LEAD Lead;
    bool Harmony;  // a second voice a third below the tune
    bool Shaker;
    bool LeadIn;  // last bar climbs into the next section (the shanty's verse only)
};

struct Style {
    double Bpm;  // dotted quarters per minute
    std::vector<Section> Form;
    DRUMS Drums;
    AMBIENCE Ambience;
    int LeadOctave;  // added to the tune, in octaves
    double StrumGain;
    std::uint64_t Seed;
};

// Verse, verse, chorus, chorus, verse on the whistle, full chorus; then round again.
Style BeachStyle() {
    return {92.0,
            {{&VERSE, &VERSE_CHORDS, LEAD::REED, false, false, false},
             {&VERSE, &VERSE_CHORDS, LEAD::REED, false, true, true},
             {&CHORUS, &CHORUS_CHORDS, LEAD::REED, true, true, false},
             {&CHORUS, &CHORUS_CHORDS, LEAD::REED, true, true, false},
             {&VERSE, &VERSE_CHORDS, LEAD::WHISTLE, false, true, true},
             {&CHORUS, &CHORUS_CHORDS, LEAD::WHISTLE, true, true, false}},
            DRUMS::SHANTY,
            AMBIENCE::SURF,
            0,
            0.3,
            5000};
}

Style MenuStyle() {
    return {66.0,
            {{&MENU_TUNE, &MENU_CHORDS, LEAD::BELL, false, false, false},
             {&MENU_TUNE, &MENU_CHORDS, LEAD::WHISTLE, false, false, false},
             {&MENU_TUNE, &MENU_CHORDS, LEAD::BELL, true, true, false}},
            DRUMS::NONE,
            AMBIENCE::SURF,
            0,
            0.22,
            6000};
}

Style JungleStyle() {
    return {80.0,
            {{&JUNGLE_TUNE, &JUNGLE_CHORDS, LEAD::WHISTLE, false, true, false},
             {&JUNGLE_TUNE, &JUNGLE_CHORDS, LEAD::BELL, true, true, false},
             {&JUNGLE_TUNE, &JUNGLE_CHORDS, LEAD::REED, false, true, false},
             {&JUNGLE_TUNE, &JUNGLE_CHORDS, LEAD::WHISTLE, true, true, false}},
            DRUMS::HAND,
            AMBIENCE::RIVER,
            -1,
            0.26,
            7000};
}

Style FortStyle() {
    return {100.0,
            {{&FORT_TUNE, &FORT_CHORDS, LEAD::BRASS, false, false, false},
             {&FORT_TUNE, &FORT_CHORDS, LEAD::BRASS, true, true, false},
             {&CHORUS, &CHORUS_CHORDS, LEAD::REED, true, true, false},
             {&FORT_TUNE, &FORT_CHORDS, LEAD::WHISTLE, false, true, false},
             {&FORT_TUNE, &FORT_CHORDS, LEAD::BRASS, true, true, false}},
            DRUMS::MARCH,
            AMBIENCE::WIND,
            0,
            0.28,
            8000};
}

Style StormStyle() {
    return {112.0,
            {{&STORM_TUNE, &STORM_CHORDS, LEAD::REED, false, true, false},
             {&STORM_TUNE, &STORM_CHORDS, LEAD::REED, true, true, false},
             {&JUNGLE_TUNE, &JUNGLE_CHORDS, LEAD::BRASS, false, true, false},
             {&STORM_TUNE, &STORM_CHORDS, LEAD::WHISTLE, true, true, false},
             {&STORM_TUNE, &STORM_CHORDS, LEAD::REED, true, true, false},
             {&STORM_TUNE, &STORM_CHORDS, LEAD::BRASS, true, true, false}},
            DRUMS::POUNDING,
            AMBIENCE::STORM,
            0,
            0.32,
            9000};
}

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

// Periodic noise filtered circularly stays periodic; each channel gets its own noise, so the
// ambience is wide rather than a point in the middle.
Sound LoopedNoise(std::size_t length, std::uint64_t seed, OnePole filter) {
    Sound noise = Sound::OfSamples(length);
    Noise source(seed);
    for (std::size_t i = 0; i < length; ++i) noise[i] = source.White();
    ProcessCircular(noise, filter, 1.0, 0.0);
    return noise;
}

Sound Surf(std::size_t length, double swellPeriod, std::uint64_t seed) {
    Sound surf = LoopedNoise(length, seed, OnePole::LowPass(450.0));
    for (std::size_t i = 0; i < length; ++i) {
        double swell = 0.5 - 0.5 * std::cos(TWO_PI * Sound::Time(i) / swellPeriod);
        surf[i] *= swell * swell;
    }
    return surf;
}

Sound Wind(std::size_t length, double period, std::uint64_t seed) {
    Sound wind = LoopedNoise(length, seed, OnePole::LowPass(900.0));
    OnePole hp = OnePole::HighPass(250.0);
    ProcessCircular(wind, hp, 1.0, 0.0);
    for (std::size_t i = 0; i < length; ++i) {
        double t = Sound::Time(i);
        // Gusts: two slow swells out of step, never quite still.
        double gust = 0.35 + 0.4 * (0.5 - 0.5 * std::cos(TWO_PI * t / period)) +
                      0.25 * (0.5 - 0.5 * std::cos(TWO_PI * t * 3.0 / period));
        wind[i] *= gust;
    }
    return wind;
}

// One cricket chirp: a few fast pulses of a high tone.
Sound Chirp(double hz) {
    Oscillator tone;
    return Synthesise(0.12, [&](double t) {
        double pulse = std::max(0.0, std::sin(TWO_PI * 40.0 * t));
        return tone.Sine(hz) * pulse * pulse * Window(t, 0.12, 0.005, 0.03);
    });
}

Sound Thunder(std::uint64_t seed) {
    Noise noise(seed);
    Biquad low = Biquad::LowPass(180.0, 0.8);
    Biquad crack = Biquad::BandPass(900.0, 0.7);
    return Synthesise(3.0, [&](double t) {
        double n = noise.White();
        double roll = 0.6 + 0.4 * std::sin(TWO_PI * 1.3 * t + 2.0 * std::sin(TWO_PI * 0.4 * t));
        return low.Process(n) * Decay(t - 0.05, 1.1) * roll * 3.0 * Window(t, 3.0, 0.08, 1.0) +
               crack.Process(n) * Decay(t, 0.12) * 0.6;
    });
}

// Left and right halves of a loop; a voice is placed with a constant-power pan (-1 left, 1 right).
struct Stereo {
    Sound L, R;
    explicit Stereo(double seconds) : L(seconds), R(seconds) {}
    std::size_t Length() const { return L.Length(); }
    void MixWrapped(const Sound& voice, double at, double gain, double pan) {
        double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * PI / 4.0;
        L.MixWrapped(voice, at, gain * std::sqrt(2.0) * std::cos(angle));
        R.MixWrapped(voice, at, gain * std::sqrt(2.0) * std::sin(angle));
    }
};

Sound LeadNote(LEAD lead, int midi, double gate, double accent, std::uint64_t seed) {
    switch (lead) {
        case LEAD::REED:
            return Reed(NoteHz(midi), gate, accent);
        case LEAD::WHISTLE:
            return Whistle(NoteHz(midi + 12), gate, accent, seed);
        case LEAD::BRASS:
            return Brass(NoteHz(midi), gate, accent);
        case LEAD::BELL:
            return Bell(NoteHz(midi + 12), gate + 0.6, accent, 3.5, 1.0);
    }
    return Sound();
}

double LeadGain(LEAD lead) {
    switch (lead) {
        case LEAD::REED:
            return 0.42;
        case LEAD::WHISTLE:
            return 0.3;
        case LEAD::BRASS:
            return 0.34;
        case LEAD::BELL:
            return 0.45;
    }
    return 0.3;
}

void AddDrums(Stereo& loop, DRUMS drums, double barStart, double eighth, bool lastBar, std::uint64_t& seed) {
    auto stroke = [&](double at, double velocity, bool open, double gain) {
        loop.MixWrapped(FrameDrum(velocity, open, ++seed), at, gain, -0.1);
    };
    switch (drums) {
        case DRUMS::NONE:
            break;
        case DRUMS::SHANTY:
            // Deep strokes on the beats, taps between; a little run at each section's end.
            stroke(barStart, 1.0, true, 0.32);
            stroke(barStart + 3 * eighth, 0.8, true, 0.32);
            if (lastBar) {
                for (int e : {4, 5}) stroke(barStart + e * eighth, 0.5 + 0.1 * e, false, 0.5);
                stroke(barStart + 5.5 * eighth, 0.5, false, 0.45);
            } else {
                for (int e : {2, 5}) stroke(barStart + e * eighth, 0.45, false, 0.5);
            }
            break;
        case DRUMS::HAND:
            // Hand drums on every eighth, the off-beats lighter, and a low stroke on the bar.
            stroke(barStart, 0.9, true, 0.28);
            for (int e = 1; e < EIGHTHS_PER_BAR; ++e)
                stroke(barStart + e * eighth, e == 3 ? 0.7 : 0.35, e == 4, 0.4);
            break;
        case DRUMS::MARCH:
            stroke(barStart, 1.0, true, 0.34);
            stroke(barStart + 3 * eighth, 0.9, true, 0.3);
            // The drummer's roll: two quick taps before each beat.
            for (double e : {1.0, 2.0, 2.5, 4.0, 5.0, 5.5}) stroke(barStart + e * eighth, 0.5, false, 0.45);
            break;
        case DRUMS::POUNDING:
            for (int e : {0, 2, 3, 5}) stroke(barStart + e * eighth, e % 3 == 0 ? 1.0 : 0.75, true, 0.3);
            for (int e : {1, 4}) stroke(barStart + e * eighth, 0.55, false, 0.5);
            if (lastBar)
                for (double e : {4.5, 5.0, 5.5}) stroke(barStart + e * eighth, 0.6, false, 0.45);
            break;
    }
}

void AddAmbience(Stereo& loop, AMBIENCE ambience, double bar, std::uint64_t seed) {
    const std::size_t n = loop.Length();
    const double seconds = loop.L.Seconds();
    switch (ambience) {
        case AMBIENCE::SURF:
            // The sea under it all, swelling every four bars.
            loop.L.MixWrapped(Surf(n, 4.0 * bar, 4242), 0.0, 0.1);
            loop.R.MixWrapped(Surf(n, 4.0 * bar, 4343), 0.0, 0.1);
            break;
        case AMBIENCE::RIVER: {
            loop.L.MixWrapped(LoopedNoise(n, seed + 1, OnePole::LowPass(700.0)), 0.0, 0.06);
            loop.R.MixWrapped(LoopedNoise(n, seed + 2, OnePole::LowPass(700.0)), 0.0, 0.06);
            // Crickets in the reeds, left and right, never in time with the band.
            Noise place(seed + 3);
            for (double t = 0.3; t < seconds; t += 0.7 + 0.9 * place.Uniform())
                loop.MixWrapped(Chirp(4200.0 + 600.0 * place.Uniform()), t, 0.035, place.White());
            break;
        }
        case AMBIENCE::WIND:
            loop.L.MixWrapped(Wind(n, 8.0 * bar, seed + 1), 0.0, 0.09);
            loop.R.MixWrapped(Wind(n, 8.0 * bar, seed + 2), 0.0, 0.09);
            break;
        case AMBIENCE::STORM:
            loop.L.MixWrapped(Surf(n, 2.0 * bar, seed + 1), 0.0, 0.13);
            loop.R.MixWrapped(Surf(n, 2.0 * bar, seed + 2), 0.0, 0.13);
            loop.L.MixWrapped(Wind(n, 4.0 * bar, seed + 3), 0.0, 0.07);
            loop.R.MixWrapped(Wind(n, 4.0 * bar, seed + 4), 0.0, 0.07);
            // Thunder rolls in twice a loop, far off to one side and then the other.
            loop.MixWrapped(Thunder(seed + 5), seconds * 0.3, 0.25, -0.6);
            loop.MixWrapped(Thunder(seed + 6), seconds * 0.8, 0.2, 0.5);
            break;
    }
}

Stereo Arrange(const Style& style) {
    const double eighth = 60.0 / (style.Bpm * 3.0);
    const double bar = eighth * EIGHTHS_PER_BAR;
    const int sections = static_cast<int>(style.Form.size());
    Stereo loop(bar * BARS_PER_SECTION * sections);
    std::uint64_t seed = style.Seed;

    for (int s = 0; s < sections; ++s) {
        const Section& section = style.Form[s];
        for (int b = 0; b < BARS_PER_SECTION; ++b) {
            const double barStart = bar * (s * BARS_PER_SECTION + b);
            const bool lastBar = b == BARS_PER_SECTION - 1;
            const Bar& notes = (lastBar && section.LeadIn) ? VERSE_LEAD_IN : (*section.Melody)[b];

            for (const Note& n : notes) {
                double at = barStart + n.At * eighth;
                double gate = n.Length * eighth * 0.88;  // slightly detached, as a squeezebox is played
                double accent = (n.At == 0 || n.At == 3) ? 1.0 : 0.85;
                int midi = n.Midi + 12 * style.LeadOctave;
                loop.MixWrapped(LeadNote(section.Lead, midi, gate, accent, ++seed), at,
                                LeadGain(section.Lead), 0.1);
                if (section.Harmony)
                    loop.MixWrapped(Reed(NoteHz(ThirdBelow(midi)), gate, accent), at, 0.2, -0.35);
            }

            for (int half = 0; half < 2; ++half) {
                const Chord& chord = *(*section.Chords)[b][half];
                const double beat = barStart + half * 3 * eighth;
                // Oom-pah-pah: the bass on the beat, the root first, then the fifth.
                int bass = half == 0 ? chord.Bass : chord.Bass + 7;
                if (bass > 47) bass -= 12;
                loop.MixWrapped(Bass(NoteHz(bass), 2.0 * eighth, 1.0, ++seed), beat, 0.7, 0.0);
                for (int off = 1; off <= 2; ++off) {
                    double vel = off == 1 ? 0.35 : 0.5;
                    for (int k = 0; k < 3; ++k) {
                        // A downward strum: strings sound a few milliseconds apart, spread across.
                        Sound str = String(NoteHz(chord.Tones[k]), 0.45, vel, ++seed);
                        loop.MixWrapped(str, beat + off * eighth + 0.007 * k, style.StrumGain,
                                        0.45 * (k - 1));
                    }
                }
            }

            AddDrums(loop, style.Drums, barStart, eighth, lastBar, seed);
            if (section.Shaker) {
                for (int e = 0; e < EIGHTHS_PER_BAR; ++e) {
                    double vel = (e == 0 || e == 3) ? 1.0 : 0.6;
                    loop.MixWrapped(Shaker(vel, ++seed), barStart + e * eighth, 0.12, 0.5);
                }
            }
        }
    }

    AddAmbience(loop, style.Ambience, bar, seed);

    // Two slightly different rooms, so the reverb widens the picture.
    Reverb roomL(0.55, 0.4), roomR(0.58, 0.38);
    ProcessCircular(loop.L, roomL, 0.22, 1.0);
    ProcessCircular(loop.R, roomR, 0.22, 1.0);
    OnePole dcL = OnePole::HighPass(15.0), dcR = OnePole::HighPass(15.0);
    ProcessCircular(loop.L, dcL, 1.0, 0.0);
    ProcessCircular(loop.R, dcR, 1.0, 0.0);

    // Leave headroom so the saturation only rounds off the loudest drum strokes.
    for (std::size_t i = 0; i < loop.Length(); ++i) {
        loop.L[i] = SoftClip(0.75 * loop.L[i]);
        loop.R[i] = SoftClip(0.75 * loop.R[i]);
    }
    return loop;
}

// Cuts both channels at the same place and scales them by the same amount, so the picture stays put.
StereoSound Finish(Stereo loop) {
    Sound mid = Sound::OfSamples(loop.Length());
    for (std::size_t i = 0; i < loop.Length(); ++i) mid[i] = 0.5 * (loop.L[i] + loop.R[i]);
    std::size_t start = Music::FindLoopStart(mid, Sound::IndexOf(0.03));
    loop.L.Rotate(start);
    loop.R.Rotate(start);
    double peak = std::max(loop.L.Peak(), loop.R.Peak());
    if (peak > 0.0) {
        loop.L.Scale(DbToGain(-1.0) / peak);
        loop.R.Scale(DbToGain(-1.0) / peak);
    }
    return {std::move(loop.L), std::move(loop.R)};
}

}  // namespace

const std::vector<MusicTrack>& Music::Tracks() {
    static const std::vector<MusicTrack> tracks = {
        {"Music", [] { return Finish(Arrange(BeachStyle())); }},
        {"MusicJungle", [] { return Finish(Arrange(JungleStyle())); }},
        {"MusicFort", [] { return Finish(Arrange(FortStyle())); }},
        {"MusicStorm", [] { return Finish(Arrange(StormStyle())); }},
        {"MenuTheme", [] { return Finish(Arrange(MenuStyle())); }},
    };
    return tracks;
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
