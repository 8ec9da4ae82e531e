#pragma once

#include <string>
#include <vector>

#include "Sound.h"

namespace sfxgen {

// Which sound goes where: the clip numbers the game code plays, and the extra clips that buttons
// and catchers pick by number in their scenes.
struct CatalogEntry {
    std::string Key;   // clip number ("1") or, for extras, a name ("ButtonDown")
    bool Extra;        // listed under "extra" rather than "clips"
    std::string Name;  // file name without extension, below Sounds/
    Sound (*Make)();
    // Loudness of the loudest 100 ms, dBFS. Sounds heard many times a level sit lowest, so a busy
    // fight does not turn into a wall of hits; rare events (a bomb, a jingle) stand out above them.
    double LoudnessDb;
};

class Catalog {
public:
    static const std::vector<CatalogEntry>& Entries();
    // The last steps every effect gets: no DC, no clicks at either end, a ringing end let die away,
    // the entry's loudness, and no sample above -1 dBFS.
    static Sound Finish(Sound raw, double loudnessDb);
    // {"clips": {...}, "extra": {...}} with resource paths ("Sounds/RockHit").
    static std::string ClipsJson();
};

}  // namespace sfxgen
