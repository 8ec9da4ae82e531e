/*
 * Registers pirate kinds and their names with the engine's reflection, so that rows of the kind
 * table can be handled by field name, and supplies the constructor, the shape draw and the name
 * lookup. The lookup reads the names back from the registry, so the text lives in one place. A
 * kind is plain data: none of the methods here changes it after construction, and the shape draw
 * touches nothing but the engine's random sequence.
 */
#include "game/level/pirates/PirateProperties.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"

using NAME = PirateProperties::NAME;

// A new enumerator needs its own pair here, or Name has no text to find for it.
HT_ENUM(PirateProperties::NAME, {"SWORD_PIR_STAY_LOW", NAME::SWORD_PIR_STAY_LOW},
        {"SWORD_PIR_BESER_LOW", NAME::SWORD_PIR_BESER_LOW},
        {"SWORD_PIR_SHIELD_LOW", NAME::SWORD_PIR_SHIELD_LOW},
        {"SWORD_PIR_BESER_SHIELD_LOW", NAME::SWORD_PIR_BESER_SHIELD_LOW},
        {"BOMB_PIR_LOW", NAME::BOMB_PIR_LOW}, {"BOMB_PIR_SHIELD_LOW", NAME::BOMB_PIR_SHIELD_LOW},
        {"SWORD_PIR_STAY_HIGH", NAME::SWORD_PIR_STAY_HIGH},
        {"SWORD_PIR_BESER_HIGH", NAME::SWORD_PIR_BESER_HIGH}, {"ANIMALS_SET1", NAME::ANIMALS_SET1},
        {"FIRE_SET1", NAME::FIRE_SET1}, {"GUN_PIRATE_STAY_LOW", NAME::GUN_PIRATE_STAY_LOW},
        {"GUN_PIRATE_BESER_HIGH", NAME::GUN_PIRATE_BESER_HIGH},
        {"GUN_PIRATE_DIFF_2", NAME::GUN_PIRATE_DIFF_2}, {"GUN_PIRATE_DIFF_3", NAME::GUN_PIRATE_DIFF_3},
        {"GUN_PIRATE_DIFF_4", NAME::GUN_PIRATE_DIFF_4}, {"GUN_PIRATE_DIFF_5", NAME::GUN_PIRATE_DIFF_5},
        {"GUN_PIRATE_DIFF_6", NAME::GUN_PIRATE_DIFF_6}, {"GUN_PIRATE_DIFF_7", NAME::GUN_PIRATE_DIFF_7},
        {"GUN_PIRATE_DIFF_8", NAME::GUN_PIRATE_DIFF_8}, {"GUN_PIRATE_DIFF_9", NAME::GUN_PIRATE_DIFF_9},
        {"UNARMED_PIRATE_RUNAWAY", NAME::UNARMED_PIRATE_RUNAWAY},
        {"UNARMED_PIRATE_DIFF_1", NAME::UNARMED_PIRATE_DIFF_1},
        {"UNARMED_PIRATE_DIFF_2", NAME::UNARMED_PIRATE_DIFF_2},
        {"UNARMED_PIRATE_DIFF_3", NAME::UNARMED_PIRATE_DIFF_3},
        {"UNARMED_PIRATE_DIFF_4", NAME::UNARMED_PIRATE_DIFF_4},
        {"UNARMED_PIRATE_DIFF_5", NAME::UNARMED_PIRATE_DIFF_5},
        {"UNARMED_PIRATE_DIFF_6", NAME::UNARMED_PIRATE_DIFF_6},
        {"UNARMED_PIRATE_DIFF_7", NAME::UNARMED_PIRATE_DIFF_7},
        {"UNARMED_PIRATE_DIFF_8", NAME::UNARMED_PIRATE_DIFF_8},
        {"UNARMED_PIRATE_DIFF_9", NAME::UNARMED_PIRATE_DIFF_9});

// These strings are the keys by which reflection knows the fields, so renaming one breaks content
// that still uses the old key.
HT_RECORD(PirateProperties) {
    t.Field("PirateName", &PirateProperties::PirateName)
        .Field("Behaviour", &PirateProperties::Behaviour)
        .Field("RunAwaySpeed", &PirateProperties::RunAwaySpeed)
        .Field("ChargeSpeed", &PirateProperties::ChargeSpeed)
        .Field("AttackInterval", &PirateProperties::AttackInterval)
        .Field("AttackDuration", &PirateProperties::AttackDuration)
        .Field("Shield", &PirateProperties::Shield)
        .Field("ShieldHealth", &PirateProperties::ShieldHealth)
        .Field("Bomb", &PirateProperties::Bomb)
        .Field("Pirates", &PirateProperties::Pirates);
}

// Behaviour, ChargeSpeed, Shield, ShieldHealth and Bomb keep their defaults from the class, so a
// kind built this way has neither shield nor bombs until the caller sets them.
PirateProperties::PirateProperties(NAME name, const std::vector<SHAPE>& shapes, float intervalMin,
                                   float intervalMax, float durationMin, float durationMax,
                                   float runAwaySpeed)
    : PirateName(name), RunAwaySpeed(runAwaySpeed), Pirates(shapes) {
    AttackInterval = {intervalMin, intervalMax};
    AttackDuration = {durationMin, durationMax};
}

PirateProperties::SHAPE PirateProperties::Pirate() const {
    // An empty list is a kind whose shapes were never filled in: it still spawns a pirate.
    if (Pirates.empty()) return SHAPE::PIRATE_1_SWORD;
    // A single shape is returned without a draw, so such a kind leaves the random sequence where
    // it was.
    if (Pirates.size() == 1) return Pirates[0];
    // The index has to stay below the size: three shapes give Range(0, 3), which yields 0, 1 or 2.
    return Pirates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Pirates.size())))];
}

std::string PirateProperties::Name(NAME name) {
    return engine::Registry::EnumName(typeid(NAME), static_cast<int>(name));
}
