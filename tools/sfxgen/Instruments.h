#pragma once

#include <cstdint>

#include "Sound.h"

// One function per instrument; each renders a single note as its own Sound, tail included.
namespace sfxgen::instruments {

// Squeezebox: two slightly detuned reeds with a bellows tremolo. gate = seconds the key is held.
Sound Reed(double hz, double gate, double velocity);
// Horn for fanfares: brightens as it is blown harder.
Sound Brass(double hz, double gate, double velocity);
// Tin whistle: a near-pure tone with breath, for a lighter lead.
Sound Whistle(double hz, double gate, double velocity, std::uint64_t seed);
// Frequency-modulated chime; ratio 2 rings like metal, odd ratios like a bell.
Sound Bell(double hz, double seconds, double velocity, double ratio = 2.0, double index = 1.5);
// Plucked string (guitar or mandolin-like).
Sound String(double hz, double seconds, double velocity, std::uint64_t seed);
// Plucked upright bass with a round low end.
Sound Bass(double hz, double gate, double velocity, std::uint64_t seed);
// Hand-held frame drum: open = the deep struck stroke, otherwise the short tap.
Sound FrameDrum(double velocity, bool open, std::uint64_t seed);
Sound Shaker(double velocity, std::uint64_t seed);

// A throat sound: a buzzing source through three vowel formants, gliding from one vowel to another.
struct Vowel {
    double F1, F2, F3;
};
inline constexpr Vowel VOWEL_AH{750.0, 1200.0, 2500.0};
inline constexpr Vowel VOWEL_OH{500.0, 850.0, 2400.0};
inline constexpr Vowel VOWEL_UH{560.0, 1000.0, 2300.0};
inline constexpr Vowel VOWEL_OO{330.0, 700.0, 2200.0};

struct Groan {
    double FromHz = 200.0;
    double ToHz = 120.0;
    double Seconds = 0.6;
    Vowel Start = VOWEL_AH;
    Vowel End = VOWEL_OH;
    double Gurgle = 0.0;   // 0..1: bubbling wobble of pitch and level
    double Breath = 0.15;  // 0..1: how much hiss is in the voice
    double Rasp = 0.2;     // 0..1: rough throat (pitch jitter)
    std::uint64_t Seed = 1;
};
// Peaks at full scale.
Sound Voice(const Groan& groan);

}  // namespace sfxgen::instruments
