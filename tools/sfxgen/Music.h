#pragma once

#include <cstddef>

#include "Sound.h"

namespace sfxgen {

// The level's sea shanty in 6/8: squeezebox and whistle tune, strummed chords, plucked bass,
// frame drum, shaker and the surf. The result loops seamlessly.
class Music {
public:
    static Sound Compose();
    // Best place to cut a circular buffer: an upward zero crossing on a smooth stretch near the
    // end, so the last sample flows into the first.
    static std::size_t FindLoopStart(const Sound& loop, std::size_t searchSamples);
};

}  // namespace sfxgen
