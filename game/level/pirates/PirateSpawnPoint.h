#pragma once
// Inside a hazard template: when the template is placed, picks by the current difficulty
// whether and which pirate kind to spawn, and creates a pirate, an animal or a fire there.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/level/pirates/PirateProperties.h"

namespace engine {
class GameObject;
}

class PirateSpawnPoint : public engine::Component {
    HT_REFLECT(PirateSpawnPoint);

public:
    struct SpawnProps {
        float ChanceToSpawnAtAll = 1.0f;
        std::vector<float> ChanceForPirateType;
        std::vector<PirateProperties::NAME> Pirate;

        // Null when the spawn roll fails, when the chosen kind is missing from the table, or
        // when the weights name a kind the list lacks.
        const PirateProperties* GetPirate() const;
        // The index the weight walk picks for r2 (≤, falling back to 0); -1 when out of Pirate.
        int ChooseIndex(float r2) const;
    };

    // Width and height of the spawn rectangle around the point (0 = exactly on the point).
    float AreaWidth = 0.0f;
    float AreaHeight = 0.0f;
    // One entry per difficulty index.
    std::vector<SpawnProps> SpawnSettings;

    // Runs once at creation; returns the object made (null for none).
    engine::GameObject* Spawn();
    engine::GameObject* Spawned() const { return _spawned.Get(); }

    void Start() override;

private:
    engine::GameObject* SpawnKind(const PirateProperties& kind);

    bool _done = false;
    engine::Ref<engine::GameObject> _spawned;
};
