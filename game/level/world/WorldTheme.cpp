/*
 * Polls in Update until the level manager has a current record, takes the world from the first
 * part found in it, and then sets the sky and starts the music once. The value of _world doubles
 * as the done flag: it is -1 until Apply stores a world.
 */
#include "game/level/world/WorldTheme.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/files/Level.h"
#include "game/level/progress/LevelManager.h"

using namespace engine;

HT_COMPONENT(WorldTheme) {
    t.Field("Tracks", &WorldTheme::Tracks)
        .Field("Skies", &WorldTheme::Skies)
        .Field("_sky", &WorldTheme::_sky);
}

int WorldTheme::WorldOfBackground(int backgroundIndex) {
    // Index 8 gives world 0, 9 gives world 1 and 20 gives world 2; a negative index falls back to
    // world 0.
    return backgroundIndex > 0 ? backgroundIndex / TILES_PER_WORLD : 0;
}

int WorldTheme::WorldOf(const Level& level) {
    if (!level.Sequences) return 0;
    // The first sequence with any part decides, and within it predefined parts win over random
    // ones.
    for (const LevelSequence& sequence : *level.Sequences) {
        if (const auto& parts = sequence.PredefinedParts(); parts && !parts->empty())
            return WorldOfBackground(parts->front().BackgroundIndex);
        if (const auto& parts = sequence.RandomParts(); parts && !parts->empty())
            return WorldOfBackground(parts->front().BackgroundIndex);
    }
    return 0;
}

void WorldTheme::Update() {
    // Once: the records are read on the level's first physics step.
    if (_world >= 0) return;
    if (const Level* record = LevelManager::CurrentLevelRecord()) Apply(WorldOf(*record));
}

void WorldTheme::Apply(int world) {
    _world = world;
    if (SpriteRenderer* sky = _sky.Get(); sky && !Skies.empty() && Skies[world % Skies.size()])
        sky->sprite = Skies[world % Skies.size()];
    if (auto* source = gameObject()->GetComponent<AudioSource>()) {
        // With 4 tracks, world 5 takes track 1. A null entry keeps the source's own clip, which is
        // still played.
        if (!Tracks.empty() && Tracks[world % Tracks.size()]) source->clip = Tracks[world % Tracks.size()];
        source->Play();
    }
}
