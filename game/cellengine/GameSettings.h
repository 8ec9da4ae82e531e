#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}
namespace Kestrum::UI {
class TextField;
}

namespace Kestrum::CellEngine {

// The cell engine's tunable numbers, each persisted under its own preference key and read
// lazily on first use. The same class is the component of the spawn tuning screen.
class GameSettings : public engine::Component {
    HT_REFLECT(GameSettings);

public:
    // One persisted float. Only finite values are stored or read back: a stored NaN or
    // infinity reads as the default, and Set ignores them.
    class GameSetting {
    public:
        GameSetting(std::string key, float defaultValue);
        float Get() const { return _value; }
        // Stores at once; false (value unchanged) for a value that is not finite.
        bool Set(float value);
        const std::string& Key() const { return _key; }
        float Default() const { return _default; }

    private:
        std::string _key;
        float _value;
        float _default;
    };

    static inline const char* const SPAWN_INTERVAL = "SPAWN_INTERVAL";
    static inline const char* const CELL_PER_INTERVAL = "CELL_PER_INTERVAL";
    static inline const char* const START_MASS = "START_MASS";
    static inline const char* const TARGET_MASS = "TARGET_MASS";
    static inline const char* const MIN_SPEED = "MIN_SPEED";
    static inline const char* const MAX_SPEED = "MAX_SPEED";
    static inline const char* const SPLITTER_PERCENTAGE_KEY = "SPLITTER_PERCENTAGE";
    static inline const char* const SPAWN_GROUP_1 = "SPAWN_GROUP_1";
    static inline const char* const SPAWN_GROUP_2 = "SPAWN_GROUP_2";
    static inline const char* const SPAWN_GROUP_3 = "SPAWN_GROUP_3";
    static inline const char* const SPAWN_GROUP_4 = "SPAWN_GROUP_4";
    static inline const char* const SPAWN_GROUP_5 = "SPAWN_GROUP_5";
    static inline const char* const SPAWN_GROUP_6 = "SPAWN_GROUP_6";
    static inline const char* const SPAWN_GROUP_7 = "SPAWN_GROUP_7";
    static inline const char* const FALL_MASS = "FALL_MASS";
    static inline const char* const FALL_MAX = "FALL_MAX";
    static inline const char* const FALL_MIN = "FALL_MIN";
    static inline const char* const RISE_MASS = "RISE_MASS";
    static inline const char* const RISE_MAX = "RISE_MAX";
    static inline const char* const RISE_MIN = "RISE_MIN";
    static inline const char* const SPLIT_FACTOR = "SPLIT_FACTOR";

    // The settings: read from the preference store the first time any of them is used.
    static GameSetting& SpawnInterval();
    static GameSetting& CellsPerInterval();
    static GameSetting& StartMass();
    static GameSetting& TargetMass();
    static GameSetting& MinSpeed();
    static GameSetting& MaxSpeed();
    static GameSetting& PercentageOfSplitters();
    static GameSetting& SpawnGroup1();
    static GameSetting& SpawnGroup2();
    static GameSetting& SpawnGroup3();
    static GameSetting& SpawnGroup4();
    static GameSetting& SpawnGroup5();
    static GameSetting& SpawnGroup6();
    static GameSetting& SpawnGroup7();
    static GameSetting& FallSpeedMass();
    static GameSetting& FallSpeedMax();
    static GameSetting& FallSpeedMin();
    static GameSetting& RiseSpeedMass();
    static GameSetting& RiseSpeedMax();
    static GameSetting& RiseSpeedMin();
    static GameSetting& SplitFactor();
    // SpawnGroup1..7 by index 0..6.
    static GameSetting& SpawnGroup(int index);
    // Forgets the loaded values, so the next use reads the store again (tests, new store).
    static void ResetStatics();

    // Tuning screen handlers. `group` is not used.
    void OnSet(int group);
    // Loads the scene "prototype".
    void OnBack();

    // The summed spawn groups the screen last showed, and its label text.
    float Total() const { return _totalValue; }

    void Start() override;
    // The back key leaves the screen, unless a field took it to leave an edit.
    void Update() override;

private:
    std::array<engine::Ref<Kestrum::UI::TextField>, 7> _cellGroups;
    engine::Ref<engine::TextMesh> _total;
    engine::Ref<Kestrum::UI::TextField> _splitters, _interval, _cellsPerInterval, _minSpeed, _maxSpeed;
    std::array<float, 7> _spawnGroup{};
    float _percentageOfSplitters = 0.0f;
    float _totalValue = 0.0f;
    std::vector<engine::Subscription> _subs;
};

}  // namespace Kestrum::CellEngine
