#pragma once
// Which skins are unlocked, one flag per catalogue entry. The skin catalogue of the menus
// (SkinLocker) fills and saves it; the ad pacing only asks whether every skin is unlocked, and
// kept here it can without knowing the menus.
#include <vector>

struct SkinUnlocks {
    static inline std::vector<bool> Unlocked;
    // Fills the flags from the catalogue; the catalogue passes it in. The ad pacing calls it when
    // nothing has been filled yet (a level started without the menu).
    static inline void (*Load)() = nullptr;

    static bool AllUnlocked() {
        for (bool u : Unlocked)
            if (!u) return false;
        return true;
    }
    static void ResetStatics() { Unlocked.clear(); }
};
