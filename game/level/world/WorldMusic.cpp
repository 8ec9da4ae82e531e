/*
 * Picks a clip by the current level's chapter, puts it on the AudioSource of the same object and
 * plays it at Start. With no tracks, or a null entry for the chosen world, the source plays the
 * clip it already had.
 */
#include "game/level/world/WorldMusic.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/level/progress/LevelManager.h"

using namespace engine;

HT_COMPONENT(WorldMusic) {
    t.Field("Tracks", &WorldMusic::Tracks);
}

int WorldMusic::WorldOfLevel(int level, int worlds) {
    if (worlds <= 0) return 0;
    // With 3 worlds, level 10 is chapter 0, level 11 is chapter 1, and level 31 is chapter 3,
    // which wraps to world 0.
    int chapter = level > 0 ? (level - 1) / LEVELS_PER_CHAPTER : 0;
    return chapter % worlds;
}

void WorldMusic::Start() {
    auto* source = gameObject()->GetComponent<AudioSource>();
    if (!source) {
        Debug::LogWarning("WorldMusic on \"" + gameObject()->name + "\" has no AudioSource; no music");
        return;
    }
    if (!Tracks.empty()) {
        // The level manager counts from 0; chapters are counted as the player counts levels.
        int world = WorldOfLevel(LevelManager::CurrentLevel() + 1, static_cast<int>(Tracks.size()));
        if (Tracks[world]) source->clip = Tracks[world];
    }
    source->Play();
}
