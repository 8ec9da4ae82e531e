/*
 * Keeps the skin catalogue and, under the same index, a flag for each unlocked skin. Load fills
 * both from the resource, the saved flags and the count of watched videos; Save writes the flags
 * back for the next Load.
 */
#include "game/menus/SkinLocker.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/platform/AdsModify.h"

namespace {
const engine::ResetHook resetHook(&SkinLocker::ResetStatics);
}

void SkinLocker::ResetStatics() {
    _skins.reset();
    _unlocked.clear();
}

// Gives null before Load and for an index out of range. The pointer leads into the catalogue, so
// do not keep it across Load or ResetStatics.
const SkinData* SkinLocker::At(int index) {
    if (!_skins || index < 0 || index >= static_cast<int>(_skins->Skins.size())) return nullptr;
    return &_skins->Skins[static_cast<size_t>(index)];
}

// An empty list gives true, which includes the time before Load.
bool SkinLocker::AllUnlocked() {
    for (bool u : _unlocked)
        if (!u) return false;
    return true;
}

void SkinLocker::Load() {
    std::string error;
    _skins = engine::Resources::TryLoad<SkinDataBase>(RESOURCE, error);
    if (!_skins) {
        engine::Debug::LogError(std::string("skins: the catalogue \"") + RESOURCE +
                                "\" did not load: " + error);
        // An empty catalogue takes the place of a failed one, so the code below can use _skins
        // without a check.
        _skins = std::make_shared<SkinDataBase>();
    }
    const auto& list = _skins->Skins;
    _unlocked.assign(list.size(), false);
    if (list.empty()) {
        engine::Debug::LogError("skins: the catalogue has no skins");
        return;
    }
    // The first skin is open whatever was saved.
    _unlocked[0] = true;
    const int videos = AdsModify::PlayVideoCount();
    // A saved 1 is enough. Otherwise a skin with Cost 0 opens by videos: with Ads 5 it stays
    // locked at 4 and opens at 5. One with a price stays locked.
    for (size_t i = 1; i < list.size(); ++i) {
        if (engine::PlayerPrefs::GetInt(KEY_PREFIX + std::to_string(i), 0) == 1)
            _unlocked[i] = true;
        else if (list[i].Cost == 0)
            _unlocked[i] = videos >= list[i].Ads;
    }
}

// Skins opened by videos are saved too, so later loads no longer depend on the count.
void SkinLocker::Save() {
    for (size_t i = 0; i < _unlocked.size(); ++i)
        engine::PlayerPrefs::SetInt(KEY_PREFIX + std::to_string(i), _unlocked[i] ? 1 : 0);
}

HT_RECORD(SkinData) {
    t.Field("Skin", &SkinData::Skin)
        .Field("Cost", &SkinData::Cost)
        .Field("Ads", &SkinData::Ads)
        .Field("Shape", &SkinData::Shape);
}
HT_ASSET(SkinDataBase) {
    t.Field("Skins", &SkinDataBase::Skins);
}
