#pragma once

// The physics layers whose meaning the cell engine and the herd rely on (their names are the
// project's, in content/ProjectSettings.json).
namespace Kestrum::CellEngine::CellLayers {

inline constexpr int VICTIMS = 9;     // what the zombies' attack drive goes for
inline constexpr int HERD = 11;       // herd zombies
inline constexpr int HERD_LEAD = 12;  // the herd's lead zombie
inline constexpr int SWORDS = 13;
inline constexpr int PROJECTILES = 14;
inline constexpr int ATTACK_TRIGGER = 15;
inline constexpr int DEADLY_AREA = 16;   // kills herd zombies
inline constexpr int REMOVAL_AREA = 20;  // removes any cell without a death
inline constexpr int HERD_CLAWS = 21;
inline constexpr int SEA_WATER = 23;
inline constexpr int ATTACK_RELEASE = 26;
inline constexpr int FIRE = 28;
inline constexpr int OPPONENT_REMOVAL_AREA = 29;

}  // namespace Kestrum::CellEngine::CellLayers
