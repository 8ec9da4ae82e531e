/*
 * Keeps the menu's choices in the preference store. The skin is also cached, with -1 meaning not
 * read yet, while the herd size goes to the store each time.
 */
#include "game/herd/Loadout.h"

#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"

static engine::ResetHook g_reset(&Loadout::ResetStatics);

int Loadout::Skin() {
    if (_skin == -1) _skin = engine::PlayerPrefs::GetInt(SKIN_KEY, 0);
    return _skin;
}

void Loadout::SetSkin(int skin) {
    _skin = skin;
    engine::PlayerPrefs::SetInt(SKIN_KEY, skin);
}

int Loadout::HerdStartSize() {
    return engine::PlayerPrefs::GetInt(HERD_START_SIZE_KEY, 1);
}

void Loadout::SetHerdStartSize(int size) {
    engine::PlayerPrefs::SetInt(HERD_START_SIZE_KEY, size);
}
