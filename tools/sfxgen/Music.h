#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Sound.h"

namespace sfxgen {

// A stereo loop: two channels of the same length, cut at the same sample.
struct StereoSound {
    Sound Left, Right;
};

// One loop of the score: the file it is written to (below Sounds/) and how it is made.
struct MusicTrack {
    std::string Name;
    StereoSound (*Make)();
};

// The game's music, all in D minor so the effects' chimes sit in every track's key: the beach's sea
// shanty in 6/8 (squeezebox and whistle, strummed chords, plucked bass, frame drum, the surf), a
// jungle river at dusk (hand drums, crickets), the fort's march (horns, drum rolls, wind), the
// storm (driving reeds, pounding drums, thunder) and a gentle menu theme without drums. Each loops
// seamlessly.
class Music {
public:
    static const std::vector<MusicTrack>& Tracks();
    // Best place to cut a circular buffer: an upward zero crossing on a smooth stretch near the
    // end, so the last sample flows into the first.
    static std::size_t FindLoopStart(const Sound& loop, std::size_t searchSamples);
};

}  // namespace sfxgen
