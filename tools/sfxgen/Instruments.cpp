/*
 * Renders each note as a Sound by handing Synthesise a lambda that returns one sample for time t.
 * Oscillators, filters, noise and strings are locals captured by reference, and their state moves
 * on with each call, so a sample must step each of them just once or its pitch or timbre shifts.
 * Gated instruments take their length from the envelope, so the release fits after the gate; the
 * others are given a length or fix their own. Randomness comes from the seed alone, so equal
 * arguments give equal notes.
 */
#include "Instruments.h"

#include <cmath>

#include "Adsr.h"
#include "Biquad.h"
#include "Dsp.h"
#include "Noise.h"
#include "OnePole.h"
#include "Oscillator.h"
#include "Pluck.h"

namespace sfxgen::instruments {

Sound Reed(double hz, double gate, double velocity) {
    Adsr env(0.025, 0.12, 0.8, 0.09);
    Oscillator a, b(0.3), c(0.6), tremolo;
    // Four cents, a factor of about 1.0023, is applied down to one reed and up to the other, so
    // they sit eight cents apart. At 440 Hz they sound near 439 and 441 Hz and beat about twice a
    // second.
    double detune = std::pow(2.0, 4.0 / 1200.0);  // the beating of a wet-tuned reed pair
    // The cutoff follows the note up to about 371 Hz, then stays at 2600 Hz so high notes do not
    // turn shrill.
    Biquad tone = Biquad::LowPass(std::min(2600.0, hz * 7.0), 0.8);
    return Synthesise(env.Length(gate), [&](double t) {
        double reeds =
            0.45 * a.Pulse(hz / detune, 0.38) + 0.45 * b.Pulse(hz * detune, 0.42) + 0.25 * c.Saw(hz * 0.5);
        double bellows = 1.0 + 0.08 * tremolo.Sine(5.2);
        return tone.Process(reeds) * env.At(t, gate) * bellows * velocity;
    });
}

Sound Brass(double hz, double gate, double velocity) {
    Adsr env(0.03, 0.15, 0.75, 0.12);
    Adsr brightness(0.05, 0.25, 0.55, 0.12);
    Oscillator a, b(0.25), vibrato;
    // Only a starting value: the lambda sets the cutoff again before the first sample is
    // processed.
    Biquad tone = Biquad::LowPass(hz * 2.0, 1.1);
    return Synthesise(env.Length(gate), [&](double t) {
        // Vibrato creeps in after the attack, like a player settling on the note.
        double vib = 1.0 + 0.004 * Clamp01((t - 0.18) / 0.2) * vibrato.Sine(5.5);
        double f = hz * vib;
        double raw = 0.7 * a.Saw(f) + 0.3 * b.Pulse(f * 1.002, 0.3);
        // Both velocity and the second envelope open the filter. With the envelope at 1, velocity
        // 1 puts the cutoff at 8.5 times hz, and velocity 0.6 at 5.7 times.
        tone.Set(hz * (1.5 + 7.0 * velocity * brightness.At(t, gate)), 1.1);
        return tone.Process(raw) * env.At(t, gate) * velocity;
    });
}

Sound Whistle(double hz, double gate, double velocity, std::uint64_t seed) {
    Adsr env(0.03, 0.1, 0.85, 0.07);
    Noise noise(seed);
    Oscillator tone, vibrato;
    Biquad breath = Biquad::BandPass(hz * 2.0, 3.0);
    return Synthesise(env.Length(gate), [&](double t) {
        double vib = 1.0 + 0.005 * Clamp01((t - 0.12) / 0.15) * vibrato.Sine(6.0);
        // Squaring this sine gives 0.5 minus half a cosine at twice the frequency. Taking 0.5 away
        // below therefore leaves only the octave, at level 0.06, and no constant offset.
        double body = tone.Sine(hz * vib);
        // Push the tone slightly: a touch of second harmonic from the squared term.
        double v = body + 0.12 * (body * body - 0.5) + 0.25 * breath.Process(noise.White());
        return v * env.At(t, gate) * velocity;
    });
}

Sound Bell(double hz, double seconds, double velocity, double ratio, double index) {
    Oscillator carrier, modulator, overtone;
    return Synthesise(seconds, [&](double t) {
        double amp = Decay(t, seconds * 0.3) * Window(t, seconds, 0.001, 0.01);
        // The modulation depth has half the time constant of the loudness, so the strike starts
        // rich in overtones and mellows towards a plain sine as it rings.
        double pm = index * Decay(t, seconds * 0.15) * modulator.Sine(hz * ratio);
        double partial = 0.15 * overtone.Sine(hz * 2.76) * Decay(t, seconds * 0.08);
        return (carrier.Sine(hz, pm) + partial) * amp * velocity;
    });
}

Sound String(double hz, double seconds, double velocity, std::uint64_t seed) {
    // Velocity also sets the pluck's brightness, from 0.35 at velocity 0 to 0.75 at 1, so harder
    // notes differ in tone as well as level.
    Pluck string(hz, seed, 0.35 + 0.4 * velocity, 0.995);
    OnePole body = OnePole::LowPass(3500.0);
    return Synthesise(seconds, [&](double t) {
        return body.Process(string.Next()) * velocity * Window(t, seconds, 0.0005, 0.03);
    });
}

Sound Bass(double hz, double gate, double velocity, std::uint64_t seed) {
    Adsr env(0.004, 0.35, 0.35, 0.08);
    Pluck string(hz, seed, 0.25, 0.997);
    Oscillator sub;
    OnePole tone = OnePole::LowPass(900.0);
    return Synthesise(env.Length(gate), [&](double t) {
        // The sine restores the fundamental under the filtered string. It has no decay of its own,
        // so the envelope alone ends it.
        double v = 0.7 * tone.Process(string.Next()) + 0.45 * sub.Sine(hz);
        return v * env.At(t, gate) * velocity;
    });
}

Sound FrameDrum(double velocity, bool open, std::uint64_t seed) {
    Noise noise(seed);
    Oscillator skin;
    Biquad slap = Biquad::BandPass(open ? 900.0 : 1800.0, 1.0);
    double len = open ? 0.35 : 0.12;
    double fromHz = open ? 140.0 : 230.0;
    double toHz = open ? 68.0 : 170.0;
    double ring = open ? 0.16 : 0.04;
    return Synthesise(len, [&](double t) {
        // The pitch drop gives the stroke its thump; the open stroke falls about an octave, from
        // 140 to 68 Hz, the tap much less.
        double body = skin.Sine(ExpSweep(fromHz, toHz, t, 0.05)) * Decay(t, ring);
        double hit = slap.Process(noise.White()) * Decay(t, open ? 0.012 : 0.008);
        return (body + 0.8 * hit) * velocity * Window(t, len, 0.0008, 0.02);
    });
}

Sound Shaker(double velocity, std::uint64_t seed) {
    Noise noise(seed);
    Biquad hiss = Biquad::BandPass(7000.0, 1.2);
    constexpr double len = 0.07;
    return Synthesise(
        len, [&](double t) { return hiss.Process(noise.White()) * Window(t, len, 0.008, 0.055) * velocity; });
}

Sound Voice(const Groan& g) {
    Noise noise(g.Seed);
    Oscillator glottis, buzz, gurgleLfo;
    OnePole wobble = OnePole::LowPass(14.0);
    OnePole jitter = OnePole::LowPass(60.0);
    Biquad f1 = Biquad::BandPass(g.Start.F1, 5.0);
    Biquad f2 = Biquad::BandPass(g.Start.F2, 7.0);
    Biquad f3 = Biquad::BandPass(g.Start.F3, 9.0);
    Sound voice = Synthesise(g.Seconds, [&](double t) {
        double k = Clamp01(t / g.Seconds);
        // The bubble, rough and breath terms draw from one generator in turn, so adding or
        // reordering draws changes the sound of every seed.
        double bubble = wobble.Process(noise.White()) * 6.0;  // slow random drift, roughly +-1
        double rough = jitter.Process(noise.White()) * 4.0;
        double pitch = ExpSweep(g.FromHz, g.ToHz, t, g.Seconds) *
                       (1.0 + 0.05 * g.Gurgle * bubble + 0.03 * g.Rasp * rough);
        double source = 0.6 * glottis.Saw(pitch) + 0.4 * buzz.Pulse(pitch, 0.2) + g.Breath * noise.White();
        f1.Set(Lerp(g.Start.F1, g.End.F1, k), 5.0);
        f2.Set(Lerp(g.Start.F2, g.End.F2, k), 7.0);
        f3.Set(Lerp(g.Start.F3, g.End.F3, k), 9.0);
        double voiced = f1.Process(source) + 0.6 * f2.Process(source) + 0.25 * f3.Process(source);
        // Gurgling: the level bubbles at a wandering rate of about fifteen per second.
        double rate = 15.0 * (1.0 + 0.4 * bubble);
        // Gurgle sets how deep the level dips: at 1 it swings between 0 and 1, at 0.5 between 0.5
        // and 1. A bubble of +1 or -1 moves the rate to 21 or 9 Hz.
        double bubbling = 1.0 - g.Gurgle * 0.5 * (1.0 + gurgleLfo.Sine(rate));
        return voiced * bubbling * Window(t, g.Seconds, 0.04, g.Seconds * 0.45);
    });
    // The narrow formants swallow most of the source's level; hand back a full-scale voice so
    // recipes can mix it against other layers by plain gains.
    voice.Normalise(0.0);
    return voice;
}

}  // namespace sfxgen::instruments
