#pragma once
// The level scene's pirate catalogue: loads the six shared templates (one per frame, so the
// loading screen stays responsive) and holds the table of pirate kinds, looked up by name.
// The templates are process-wide and reloaded each time a level scene starts the list.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/level/pirates/PirateProperties.h"

namespace engine {
class Prefab;
}
class ReincarnationList;

class PirateList : public engine::Component {
    HT_REFLECT(PirateList);

public:
    enum class STATE { LIMBO = 0, LOADING = 1, READY = 2 };

    static constexpr const char* PIRATE_PATH = "Prefabs/Hollowtide/Pirate";
    static constexpr const char* FIRE_PATH = "Prefabs/Fire";
    static constexpr const char* ANIMAL_PATH = "Prefabs/Animal";
    static constexpr const char* ZOMBIE_PATH = "Prefabs/Hollowtide/ZombieCell";
    static constexpr const char* BULLET_PATH = "Prefabs/Hollowtide/Bullet";
    static constexpr const char* BOMB_PATH = "Prefabs/Hollowtide/Bomb";
    // The six paths in loading order.
    static const std::vector<const char*>& TemplatePaths();

    // Null until loaded (or when the file failed to load; the reason is logged).
    static inline std::shared_ptr<engine::Prefab> PirateTemplate;
    static inline std::shared_ptr<engine::Prefab> FireTemplate;
    static inline std::shared_ptr<engine::Prefab> AnimalTemplate;
    static inline std::shared_ptr<engine::Prefab> ZombieTemplate;
    static inline std::shared_ptr<engine::Prefab> BulletTemplate;
    static inline std::shared_ptr<engine::Prefab> BombTemplate;

    // Requests loading, if a list exists. The level controller calls it once the sprite
    // animations are ready.
    static void Go();
    // A list exists and has loaded all six templates.
    static bool IsReady();
    // GetPirate of the current list; null without a list or for a name the table lacks.
    static const PirateProperties* PirateByName(PirateProperties::NAME name);
    // The current list's kind table; empty without a list.
    static const std::vector<PirateProperties>& Pirate();
    static PirateList* Instance() { return _instance.Get(); }

    // The first kind of the table with that name, or null.
    const PirateProperties* GetPirate(PirateProperties::NAME name) const;
    const std::vector<PirateProperties>& Kinds() const { return _pirate; }
    void SetKinds(std::vector<PirateProperties> kinds) { _pirate = std::move(kinds); }
    STATE State() const { return _state; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Forgets the templates and the current list (a fresh process).
    static void ResetStatics();

private:
    static inline engine::Ref<PirateList> _instance;

    std::vector<PirateProperties> _pirate;
    std::unique_ptr<ReincarnationList> _list;
    STATE _state = STATE::LIMBO;
    STATE _nextState = STATE::LIMBO;
    bool _go = false;
    int _loadStep = 0;
};
