#pragma once
// The look and sound of the world a level is set in. The island's tiles come in worlds of nine
// (background indices 9w .. 9w + 8 are world w's: the beach, the jungle river at dusk, the fort on
// the cliffs, the storm coast); the level's first tile names its world, and this sets the sky and
// the music to match. It plays the AudioSource on its own object (written with playOnAwake off) as
// soon as the level's records are loaded.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class Level;

class WorldTheme : public engine::Component {
    HT_REFLECT(WorldTheme);

public:
    static constexpr int TILES_PER_WORLD = 9;

    // One entry per world, in world order; a world past the end takes the last entry's place in
    // turn (world w uses entry w % size).
    std::vector<std::shared_ptr<engine::AudioClip>> Tracks;
    std::vector<std::shared_ptr<engine::Sprite>> Skies;

    static int WorldOfBackground(int backgroundIndex);
    // The world of a level record: that of its first tile; 0 for a record without tiles.
    static int WorldOf(const Level& level);
    int World() const { return _world; }

    void Update() override;

private:
    void Apply(int world);

    engine::Ref<engine::SpriteRenderer> _sky;
    int _world = -1;
};
