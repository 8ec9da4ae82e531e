#pragma once
// The player's selected skin and the extra zombies still owed to the starting herd, both kept
// in the preference store and shared by every scene.
class Loadout {
public:
    static constexpr const char* SKIN_KEY = "SELECTED_SKIN";
    static constexpr const char* HERD_START_SIZE_KEY = "HERD_START_SIZE";

    // Read once from the store, then served from memory; setting writes both.
    static int Skin();
    static void SetSkin(int skin);
    // 1 plus the zombies still owed; read and written straight through the store.
    static int HerdStartSize();
    static void SetHerdStartSize(int size);
    static void ResetPerks() { SetHerdStartSize(1); }

    // Forgets the cached skin (a fresh process).
    static void ResetStatics() { _skin = -1; }

private:
    static inline int _skin = -1;
};
