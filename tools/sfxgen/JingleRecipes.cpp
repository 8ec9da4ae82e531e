#include <cmath>

#include "Biquad.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Recipes.h"

namespace sfxgen::recipes {

namespace {

using namespace instruments;

// A crash of a cymbal-like metal sheet: bright noise with a long shimmer.
Sound Crash(double seconds, std::uint64_t seed) {
    Noise noise(seed);
    Biquad bright = Biquad::HighPass(5000.0);
    Biquad sizzle = Biquad::BandPass(9000.0, 0.8);
    return Synthesise(seconds, [&](double t) {
        double n = noise.White();
        return (bright.Process(n) * 0.5 + sizzle.Process(n)) * Decay(t, seconds * 0.3);
    });
}

Sound Click(double fromHz, double toHz, double seconds, std::uint64_t seed) {
    Noise noise(seed);
    Biquad tick = Biquad::HighPass(4000.0);
    Oscillator tone;
    return Synthesise(seconds, [&](double t) {
        double body = tone.Sine(ExpSweep(fromHz, toHz, t, seconds * 0.5)) * Decay(t, seconds * 0.18);
        return body + 0.6 * tick.Process(noise.White()) * Decay(t, 0.002);
    });
}

}  // namespace

Sound CardsThrown() {
    // A riffle of cards: flaps that come faster and faster, over a breath of air.
    Noise noise(1616);
    Sound s(0.45);
    for (int k = 0; k < 9; ++k) {
        double at = 0.02 + 0.3 * std::pow(k / 9.0, 0.8);
        Biquad paper = Biquad::BandPass(2800.0 + 300.0 * noise.Uniform(), 1.5);
        Biquad flap = Biquad::BandPass(900.0, 1.0);
        Sound snap = Synthesise(0.03, [&](double t) {
            double n = noise.White();
            return paper.Process(n) * Decay(t, 0.002) * 2.0 + flap.Process(n) * Decay(t, 0.005) * 1.5;
        });
        s.Mix(snap, at, 0.7 + 0.3 * noise.Uniform());
    }
    Biquad air = Biquad::BandPass(1500.0, 1.0);
    Sound whoosh = Synthesise(0.42, [&](double t) {
        air.Set(ExpSweep(1500.0, 4000.0, t, 0.4), 1.0);
        return air.Process(noise.White()) * Window(t, 0.42, 0.1, 0.25) * 0.4;
    });
    s.Mix(whoosh, 0.0);
    return s;
}

Sound Coin() {
    // Two bright notes, the second held and left to ring out: the sound of getting paid. A fourth
    // up from the fifth of D minor, so the coins sit in the music's key.
    Sound s = Bell(NoteHz(81.0), 0.2, 0.8, 2.0, 1.6);     // A5
    s.Mix(Bell(NoteHz(86.0), 0.8, 1.0, 2.0, 1.6), 0.08);  // D6
    return s;
}

Sound CoinThrow() {
    // One quick tink as a coin is flicked to the counter.
    Noise noise(1717);
    Biquad flick = Biquad::HighPass(5000.0);
    Sound s = Bell(NoteHz(96.0), 0.35, 0.9, 2.0, 1.0);  // C7, rung out
    s.Mix(Synthesise(0.01, [&](double t) { return flick.Process(noise.White()) * Decay(t, 0.0015); }), 0.0,
          0.4);
    return s;
}

Sound Purchase() {
    // Drawer clicks, then a bright chord and a little jingle of coins.
    Sound s = Click(1400.0, 900.0, 0.04, 2121);
    s.Mix(Click(1100.0, 800.0, 0.04, 2122), 0.05);
    const double chord[] = {86.0, 89.0, 93.0};  // D6 F6 A6: the music's home chord
    for (double note : chord) s.Mix(Bell(NoteHz(note), 1.2, 0.5, 3.01, 1.1), 0.1);
    // The coins jingle on notes of the same chord, high up.
    const double jingle[] = {98.0, 101.0, 105.0, 101.0, 98.0};  // D7 F7 A7 F7 D7
    Noise noise(2123);
    for (int i = 0; i < 5; ++i)
        s.Mix(Bell(NoteHz(jingle[i]), 0.25, 0.25, 2.0, 0.8), 0.15 + 0.06 * i + 0.02 * noise.Uniform());
    return s;
}

Sound Boost() {
    // A rising engine whine and rushing air: speed.
    Noise noise(1818);
    Oscillator a, b;
    Biquad tone = Biquad::LowPass(400.0, 1.5);
    Biquad air = Biquad::BandPass(500.0, 1.5);
    constexpr double len = 0.9;
    return Synthesise(len, [&](double t) {
        double f = ExpSweep(110.0, 440.0, t, 0.7);
        tone.Set(ExpSweep(400.0, 5000.0, t, 0.7), 1.5);
        double whine = tone.Process(0.5 * a.Saw(f) + 0.5 * b.Saw(f * 1.01));
        air.Set(ExpSweep(500.0, 4000.0, t, 0.8), 1.5);
        double rush = air.Process(noise.White()) * 0.8;
        return (whine + rush) * Window(t, len, 0.05, 0.3);
    });
}

Sound GameOver() {
    // A tired horn steps down to the home note over a dark minor chord.
    Sound s(2.6);
    struct Step {
        double Note, At, Gate;
    };
    const Step phrase[] = {{69.0, 0.0, 0.32}, {65.0, 0.4, 0.32}, {64.0, 0.8, 0.32}, {62.0, 1.2, 0.95}};
    for (const Step& step : phrase) s.Mix(Brass(NoteHz(step.Note), step.Gate, 0.6), step.At);
    const double chord[] = {50.0, 53.0, 57.0};  // D3 F3 A3
    for (double note : chord) s.Mix(Reed(NoteHz(note), 1.0, 0.3), 1.2);
    s.Mix(instruments::FrameDrum(0.8, true, 2124), 1.2, 0.6);
    s.Resize(2.6);
    return s;
}

Sound TargetReached() {
    // A quick climbing call: the horde is big enough, now for the beach.
    Sound s(1.1);
    const double climb[] = {74.0, 78.0, 81.0, 86.0};  // D5 F#5 A5 D6
    for (int i = 0; i < 4; ++i) s.Mix(Bell(NoteHz(climb[i]), 0.35, 0.6, 2.0, 1.2), 0.07 * i);
    const double stab[] = {62.0, 66.0, 69.0, 74.0};
    for (double note : stab) s.Mix(Brass(NoteHz(note), 0.3, 0.8), 0.3, 0.45);
    s.Mix(Crash(0.7, 2222), 0.3, 0.25);
    s.Resize(1.1);
    return s;
}

Sound LevelComplete() {
    // Triumphant fanfare: triplet pick-up, the tonic, and a long held third over a full chord.
    Sound s(2.4);
    struct Step {
        double Note, At, Gate;
    };
    const Step tune[] = {{69.0, 0.0, 0.08},  {69.0, 0.11, 0.08}, {69.0, 0.22, 0.08}, {74.0, 0.33, 0.26},
                         {69.0, 0.66, 0.12}, {74.0, 0.83, 0.12}, {78.0, 1.0, 1.05}};
    for (const Step& step : tune) s.Mix(Brass(NoteHz(step.Note), step.Gate, 0.9), step.At);
    const double chord[] = {50.0, 57.0, 62.0, 69.0};  // D3 A3 D4 A4
    for (double note : chord) s.Mix(Brass(NoteHz(note), 1.05, 0.7), 1.0, 0.45);
    for (int i = 0; i < 6; ++i) s.Mix(FrameDrum(0.3 + 0.1 * i, false, 2300 + i), 0.66 + 0.055 * i);
    s.Mix(FrameDrum(1.0, true, 2310), 1.0);
    s.Mix(Crash(1.2, 2311), 1.0, 0.35);
    s.Resize(2.4);
    return s;
}

Sound ButtonDown() {
    return Click(900.0, 600.0, 0.07, 3131);
}

Sound ButtonUp() {
    return Click(1500.0, 1800.0, 0.06, 3232);
}

}  // namespace sfxgen::recipes
