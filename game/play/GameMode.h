#pragma once
// The kind of run the level scene plays; the main menu always starts levels in EAT. Kept apart
// from the level controller so menus can name a mode without pulling the controller in.
enum class GAME_MODE { EAT = 0, GIGANTICUS = 1, SURVIVAL = 2, GOLD_RUSH = 3 };
