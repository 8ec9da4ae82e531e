#pragma once
// The kind of run the level scene plays. Kept below the level controller so the menus can name
// and set a mode without pulling the controller in.
enum class GAME_MODE { EAT = 0, GIGANTICUS = 1, SURVIVAL = 2, GOLD_RUSH = 3 };

// The mode of the current run (the level controller's Game::GameMode); the main menu sets EAT
// before every level.
struct CurrentGameMode {
    static inline GAME_MODE Mode = GAME_MODE::EAT;
};
