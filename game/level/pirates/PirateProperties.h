#pragma once
// One pirate kind of the level scene's kind table: how it behaves, how fast it charges, how
// often it strikes, whether it keeps its shield or throws bombs, and the shapes it may wear.
// Kinds are content (rows of the table), looked up by NAME.
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellShapeList.h"
#include "game/core/FloatRange.h"

class PirateProperties {
public:
    enum class NAME {
        SWORD_PIR_STAY_LOW = 0,
        SWORD_PIR_BESER_LOW = 1,
        SWORD_PIR_SHIELD_LOW = 2,
        SWORD_PIR_BESER_SHIELD_LOW = 3,
        BOMB_PIR_LOW = 4,
        BOMB_PIR_SHIELD_LOW = 5,
        SWORD_PIR_STAY_HIGH = 6,
        SWORD_PIR_BESER_HIGH = 7,
        ANIMALS_SET1 = 8,
        FIRE_SET1 = 9,
        GUN_PIRATE_STAY_LOW = 10,
        GUN_PIRATE_BESER_HIGH = 11,
        GUN_PIRATE_DIFF_2 = 12,
        GUN_PIRATE_DIFF_3 = 13,
        GUN_PIRATE_DIFF_4 = 14,
        GUN_PIRATE_DIFF_5 = 15,
        GUN_PIRATE_DIFF_6 = 16,
        GUN_PIRATE_DIFF_7 = 17,
        GUN_PIRATE_DIFF_8 = 18,
        GUN_PIRATE_DIFF_9 = 19,
        UNARMED_PIRATE_RUNAWAY = 20,
        UNARMED_PIRATE_DIFF_1 = 21,
        UNARMED_PIRATE_DIFF_2 = 22,
        UNARMED_PIRATE_DIFF_3 = 23,
        UNARMED_PIRATE_DIFF_4 = 24,
        UNARMED_PIRATE_DIFF_5 = 25,
        UNARMED_PIRATE_DIFF_6 = 26,
        UNARMED_PIRATE_DIFF_7 = 27,
        UNARMED_PIRATE_DIFF_8 = 28,
        UNARMED_PIRATE_DIFF_9 = 29,
    };
    static constexpr int NAME_COUNT = 30;

    using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;
    using BEHAVIOUR = Kestrum::CellEngine::CellAI::BEHAVIOUR;
    using FloatRange = Kestrum::Core::Random::FloatRange;

    NAME PirateName = NAME::SWORD_PIR_STAY_LOW;
    BEHAVIOUR Behaviour = BEHAVIOUR::STATIONARY_RUN_AWAY;
    // Positive here; the AI stores it negated.
    float RunAwaySpeed = 0.5f;
    // The AI draws its own speed from this range.
    FloatRange ChargeSpeed;
    // Pause between attacks and between shots.
    FloatRange AttackInterval;
    // Length of one sword attack.
    FloatRange AttackDuration;
    // Keep the shield (with ShieldHealth); without, the AI destroys it.
    bool Shield = false;
    float ShieldHealth = 10.0f;
    // Throw a bomb with every attack.
    bool Bomb = false;
    // Shapes this kind may take; an empty list means PIRATE_1_SWORD.
    std::vector<SHAPE> Pirates;

    PirateProperties() = default;
    // Copies `shapes` and sets the interval, duration and run-away speed.
    PirateProperties(NAME name, const std::vector<SHAPE>& shapes, float intervalMin, float intervalMax,
                     float durationMin, float durationMax, float runAwaySpeed);

    // PIRATE_1_SWORD without shapes, the only entry for one, otherwise a uniform draw.
    SHAPE Pirate() const;

    // "GUN_PIRATE_DIFF_3"; the number for a value outside the enumeration.
    static std::string Name(NAME name);
};
