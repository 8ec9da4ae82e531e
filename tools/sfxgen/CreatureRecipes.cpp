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

// A body hitting the sand.
Sound Thud(double seconds, std::uint64_t seed) {
    Noise noise(seed);
    Biquad dull = Biquad::LowPass(350.0);
    Oscillator low;
    return Synthesise(seconds, [&](double t) {
        return (dull.Process(noise.White()) * 2.0 + low.Sine(ExpSweep(120.0, 60.0, t, 0.05))) *
               Decay(t, 0.05);
    });
}

// Bubbles bursting in a throat: short rising chirps at random moments.
Sound Bubbles(double seconds, double density, std::uint64_t seed) {
    Noise noise(seed);
    Sound out(seconds);
    for (double at = 0.05; at < seconds - 0.05; at += 0.02) {
        if (noise.Uniform() >= density) continue;
        double from = 250.0 + 350.0 * noise.Uniform();
        Oscillator chirp;
        Sound pop = Synthesise(0.025, [&](double t) {
            return chirp.Sine(ExpSweep(from, from * 2.2, t, 0.02)) * Window(t, 0.025, 0.002, 0.018);
        });
        out.Mix(pop, at + 0.01 * noise.Uniform(), 0.3 + 0.3 * noise.Uniform());
    }
    out.Resize(seconds);
    return out;
}

}  // namespace

Sound OpponentDeath() {
    // A pirate's dying cry, then the fall.
    Groan cry;
    cry.FromHz = 230.0;
    cry.ToHz = 130.0;
    cry.Seconds = 0.6;
    cry.Start = VOWEL_AH;
    cry.End = VOWEL_OH;
    cry.Gurgle = 0.1;
    cry.Breath = 0.15;
    cry.Rasp = 0.3;
    cry.Seed = 1313;
    Sound s = Voice(cry);
    s.Mix(Thud(0.2, 1314), 0.52, 0.35);
    return s;
}

Sound ZombieDeath() {
    // A wet, gurgling groan that sinks away.
    Groan groan;
    groan.FromHz = 120.0;
    groan.ToHz = 72.0;
    groan.Seconds = 0.95;
    groan.Start = VOWEL_UH;
    groan.End = VOWEL_OO;
    groan.Gurgle = 0.8;
    groan.Breath = 0.3;
    groan.Rasp = 0.6;
    groan.Seed = 1414;
    Sound s = Voice(groan);
    s.Mix(Bubbles(0.95, 0.35, 1415), 0.0, 0.5);
    return s;
}

Sound CardCarrierDeath() {
    // A short grunt, then the card flies free with a little sparkle.
    Groan grunt;
    grunt.FromHz = 210.0;
    grunt.ToHz = 150.0;
    grunt.Seconds = 0.32;
    grunt.Start = VOWEL_OH;
    grunt.End = VOWEL_UH;
    grunt.Breath = 0.2;
    grunt.Rasp = 0.2;
    grunt.Seed = 1515;
    Sound s = Voice(grunt);
    const double sparkle[] = {76.0, 79.0, 83.0, 88.0};  // E6 G6 B6 E7
    for (int i = 0; i < 4; ++i) s.Mix(Bell(NoteHz(sparkle[i]), 0.4, 0.25, 3.01, 0.8), 0.2 + 0.07 * i);
    return s;
}

Sound Berserker() {
    // A rising roar over a drum hit and a harsh low stab: fury unlocked.
    Groan roar;
    roar.FromHz = 90.0;
    roar.ToHz = 145.0;
    roar.Seconds = 0.85;
    roar.Start = VOWEL_UH;
    roar.End = VOWEL_AH;
    roar.Gurgle = 0.25;
    roar.Breath = 0.5;
    roar.Rasp = 0.9;
    roar.Seed = 1919;
    Sound s = Voice(roar);
    for (std::size_t i = 0; i < s.Length(); ++i) s[i] = SoftClip(3.0 * s[i]);
    s.Mix(FrameDrum(1.0, true, 1920), 0.0, 0.9);
    s.Mix(Brass(NoteHz(50.0), 0.35, 0.9), 0.02, 0.35);  // D3
    s.Mix(Brass(NoteHz(56.0), 0.35, 0.9), 0.02, 0.3);   // the tritone above
    return s;
}

Sound BiggerHorde() {
    // New zombies join in one after another while a horn climbs.
    Sound s(1.1);
    const double pitches[] = {100.0, 126.0, 150.0};
    for (int i = 0; i < 3; ++i) {
        Groan g;
        g.FromHz = pitches[i];
        g.ToHz = pitches[i] * 1.12;
        g.Seconds = 0.5;
        g.Start = VOWEL_UH;
        g.End = VOWEL_AH;
        g.Gurgle = 0.4;
        g.Breath = 0.25;
        g.Rasp = 0.5;
        g.Seed = 2000 + static_cast<std::uint64_t>(i);
        s.Mix(Voice(g), 0.12 * i, 0.8);
    }
    const double climb[] = {62.0, 66.0, 69.0, 74.0};  // D4 F#4 A4 D5
    for (int i = 0; i < 4; ++i) s.Mix(Reed(NoteHz(climb[i]), i == 3 ? 0.35 : 0.1, 0.5), 0.3 + 0.11 * i);
    return s;
}

}  // namespace sfxgen::recipes
