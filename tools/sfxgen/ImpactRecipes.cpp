#include <cmath>

#include "Biquad.h"
#include "Dsp.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Recipes.h"

namespace sfxgen::recipes {

Sound RockHit() {
    Noise noise(101);
    Biquad grit = Biquad::HighPass(2500.0);
    Biquad body = Biquad::BandPass(420.0, 1.2);
    Biquad crunch = Biquad::BandPass(1300.0, 0.9);
    Biquad pebbles = Biquad::BandPass(1700.0, 8.0);
    Oscillator thump;
    return Synthesise(0.45, [&](double t) {
        double crack = grit.Process(noise.White()) * Decay(t, 0.008);
        double stone = body.Process(noise.White()) * Decay(t, 0.05) * 2.0;
        // The crunch of the stone giving way: the part a phone's small speaker actually plays.
        double split = crunch.Process(noise.White()) * Decay(t, 0.035) * 2.6;
        double low = thump.Sine(ExpSweep(160.0, 70.0, t, 0.08)) * Decay(t, 0.07);
        // A few chips tumbling after the blow.
        double chip = noise.Uniform() < 0.004 * Decay(t - 0.03, 0.12) ? noise.White() * 12.0 : 0.0;
        return 0.9 * crack + stone + split + 0.6 * low + pebbles.Process(chip);
    });
}

Sound WoodHit() {
    Noise noise(202);
    Biquad knock = Biquad::BandPass(2000.0, 1.5);
    Biquad splinter = Biquad::HighPass(3000.0);
    Oscillator m1, m2, m3;
    return Synthesise(0.35, [&](double t) {
        // A plank rings at a few inharmonic modes that die fast.
        double plank = m1.Sine(310.0) * Decay(t, 0.06) + 0.6 * m2.Sine(720.0) * Decay(t, 0.035) +
                       0.35 * m3.Sine(1390.0) * Decay(t, 0.02);
        double click = knock.Process(noise.White()) * Decay(t, 0.003) * 2.0;
        // The filter is fed on both branches so that its history advances every sample; a skipped
        // call would freeze its ringing.
        double crack = noise.Uniform() < 0.25 ? splinter.Process(noise.White()) : splinter.Process(0.0);
        // The splintering starts at 0.01 s, is full from 0.015 to 0.03 s and gone by 0.09 s.
        return plank + click + 0.5 * crack * Window(t - 0.01, 0.08, 0.005, 0.06);
    });
}

Sound Gunshot() {
    Noise noise(303);
    Biquad crackFilter = Biquad::HighPass(1500.0);
    Biquad blastFilter = Biquad::LowPass(900.0);
    Biquad tailFilter = Biquad::LowPass(420.0);
    Oscillator thump;
    Sound shot = Synthesise(0.8, [&](double t) {
        double crack = crackFilter.Process(noise.White()) * Decay(t, 0.012) * 2.2;
        double blast = blastFilter.Process(noise.White()) * Decay(t, 0.05) * 1.2;
        double low = thump.Sine(ExpSweep(110.0, 45.0, t, 0.1)) * Decay(t, 0.06) * 0.5;
        double tail = tailFilter.Process(noise.White()) * Decay(t - 0.02, 0.25) * 0.4;
        // Saturation squeezes the overlapping layers together, so the attack is dense yet stays
        // within +-1.
        return SoftClip(1.5 * (crack + blast + low + tail));
    });
    // Echoes off the cliffs of the bay.
    Sound echo = shot;
    // Works on a copy taken before any mixing, so neither echo contains the other.
    echo.Resize(0.5);
    OnePole dull = OnePole::LowPass(1200.0);
    for (std::size_t i = 0; i < echo.Length(); ++i) echo[i] = dull.Process(echo[i]);
    // Shortening the copy may cut it off mid-sound; the fade brings that new end to silence.
    echo.FadeOut(0.3);
    shot.Mix(echo, 0.11, 0.3);
    shot.Mix(echo, 0.24, 0.14);
    // The echoes end at 0.61 and 0.74 s, so holding the length at 0.8 s cuts neither.
    shot.Resize(0.8);
    return shot;
}

Sound SwordOnObstacle() {
    Noise noise(404);
    Biquad impact = Biquad::HighPass(3000.0);
    Biquad thunk = Biquad::LowPass(300.0);
    Oscillator p1, p2, p3, p4, beat;
    return Synthesise(0.7, [&](double t) {
        // Blade partials: inharmonic, the high ones dying first; a slight beating keeps it alive.
        double ring = p1.Sine(1180.0) * Decay(t, 0.16) + 0.6 * p2.Sine(2530.0) * Decay(t, 0.11) +
                      0.45 * p3.Sine(3410.0) * Decay(t, 0.08) + 0.3 * p4.Sine(4870.0) * Decay(t, 0.05);
        ring *= 1.0 + 0.15 * beat.Sine(7.0);
        double hit = impact.Process(noise.White()) * Decay(t, 0.004) * 1.5;
        double body = thunk.Process(noise.White()) * Decay(t, 0.02) * 3.0;
        return 0.7 * ring + hit + body;
    });
}

Sound AttackSwing() {
    Noise noise(505);
    Biquad air = Biquad::BandPass(300.0, 1.2);
    Biquad sub = Biquad::LowPass(180.0);
    constexpr double len = 0.35;
    return Synthesise(len, [&](double t) {
        // A heavy weapon: the rush of air peaks as the blade passes closest.
        double arc = std::sin(PI * Clamp01(t / 0.32));
        // Retuned every sample: the centre climbs from 250 Hz to 1150 Hz at 0.16 s and is back at
        // 250 Hz by 0.32 s.
        air.Set(250.0 + 900.0 * arc, 1.2);
        double rush = air.Process(noise.White()) + 1.5 * sub.Process(noise.White());
        // The window closes at 0.32 s, leaving the last 0.03 s silent.
        return rush * Window(t, 0.32, 0.12, 0.18);
    });
}

Sound SwordSwing() {
    Noise noise(606);
    Biquad air = Biquad::BandPass(900.0, 2.5);
    Oscillator edge;
    constexpr double len = 0.32;  // the swish is over at 0.26 s; the rest lets the air settle
    return Synthesise(len, [&](double t) {
        double k = Clamp01(t / 0.26);
        // Fast rise to the swish, then the pitch falls away as the blade passes.
        double centre = k < 0.4 ? Lerp(900.0, 3500.0, k / 0.4) : Lerp(3500.0, 1200.0, (k - 0.4) / 0.6);
        air.Set(centre, 2.5);
        double swish = air.Process(noise.White()) * Window(t, 0.26, 0.08, 0.16);
        double shimmer = 0.06 * edge.Sine(3200.0) * Window(t, 0.26, 0.09, 0.17);
        return swish + shimmer;
    });
}

Sound Hit() {
    Noise noise(909);
    Oscillator punch;
    Biquad slapFilter = Biquad::BandPass(1500.0, 1.0);
    Biquad crunchFilter = Biquad::BandPass(2800.0, 1.4);
    Biquad squelch = Biquad::LowPass(2000.0, 2.0);
    return Synthesise(0.3, [&](double t) {
        double low = punch.Sine(ExpSweep(200.0, 55.0, t, 0.06)) * Decay(t, 0.045);
        // Slap and crunch carry the blow on small speakers, where the low punch is lost.
        double slap = slapFilter.Process(noise.White()) * Decay(t, 0.02) * 3.2;
        double crunch = crunchFilter.Process(noise.White()) * Decay(t, 0.012) * 2.4;
        squelch.Set(ExpSweep(2000.0, 300.0, t, 0.08), 2.0);
        double wet = squelch.Process(noise.White()) * Decay(t, 0.04) * 0.6;
        return SoftClip(2.0 * (0.7 * low + slap + crunch + wet));
    });
}

Sound BombBlast() {
    Noise noise(1212);
    Biquad crackFilter = Biquad::HighPass(2000.0);
    Biquad snapFilter = Biquad::BandPass(1400.0, 0.7);
    Biquad rumbleFilter = Biquad::LowPass(2500.0, 0.9);
    OnePole swell = OnePole::LowPass(6.0);
    Biquad debris = Biquad::BandPass(1200.0, 4.0);
    Biquad crackle = Biquad::BandPass(2200.0, 1.5);
    Oscillator boom;
    return Synthesise(2.2, [&](double t) {
        double crack = crackFilter.Process(noise.White()) * Decay(t, 0.03);
        // The blast's bark: a broad mid-range burst that still reads on a phone speaker.
        double snap = snapFilter.Process(noise.White()) * Decay(t, 0.13) * 2.8;
        double low = boom.Sine(ExpSweep(80.0, 28.0, t, 0.5)) * Decay(t, 0.35) * 0.85;
        rumbleFilter.Set(ExpSweep(2500.0, 120.0, t, 0.8), 0.9);
        // The rumble rolls: its level drifts slowly instead of decaying smoothly.
        double roll = 1.0 + 2.5 * swell.Process(noise.White());
        double rumble = rumbleFilter.Process(noise.White()) * Decay(t, 0.5) * roll * 1.4;
        // Burning bits crackle as they land.
        double spark = noise.Uniform() < 0.02 * Window(t, 1.2, 0.05, 0.9) ? noise.White() * 6.0 : 0.0;
        double falling = noise.Uniform() < 0.003 * Window(t, 1.6, 0.2, 1.0) ? noise.White() * 10.0 : 0.0;
        return SoftClip(1.8 * (0.9 * crack + snap + low + rumble)) + debris.Process(falling) +
               crackle.Process(spark);
    });
}

}  // namespace sfxgen::recipes
