#pragma once
// Chooses the level's music by its chapter: chapter k (levels 10k+1 .. 10k+10) plays the track of
// world k, the worlds taking turns once the tracks run out. It sets the clip on the AudioSource of
// its own object and starts it, so that source is written with playOnAwake off.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
}

class WorldMusic : public engine::Component {
    HT_REFLECT(WorldMusic);

public:
    static constexpr int LEVELS_PER_CHAPTER = 10;

    // One track per world, in world order.
    std::vector<std::shared_ptr<engine::AudioClip>> Tracks;

    // The world of a level (1-based, as the player counts), given how many worlds there are.
    static int WorldOfLevel(int level, int worlds);

    void Start() override;
};
