/*
 * Loads the skin catalogue and works out one unlock flag per entry from the stored preferences and
 * the count of watched videos. The flags live in SkinUnlocks, where the ad code reads them, and
 * that code can start the loading itself through the Load pointer set here. Load must run before
 * At or Save has anything to work on.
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
// The ad pacing fills the unlock flags through the catalogue when nothing has yet.
const bool passLoader = (SkinUnlocks::Load = &SkinLocker::Load, true);
}  // namespace

void SkinLocker::ResetStatics() {
    _skins.reset();
    SkinUnlocks::ResetStatics();
}

const SkinData* SkinLocker::At(int index) {
    if (!_skins || index < 0 || index >= static_cast<int>(_skins->Skins.size())) return nullptr;
    return &_skins->Skins[static_cast<size_t>(index)];
}

void SkinLocker::Load() {
    auto loaded = engine::Resources::TryLoad<SkinDataBase>(RESOURCE);
    _skins = loaded.value;
    if (!_skins) {
        engine::Debug::LogError(std::string("skins: the catalogue \"") + RESOURCE +
                                "\" did not load: " + loaded.error);
        // An empty catalogue stands in after a failure, so the code below can use the pointer
        // without a check.
        _skins = std::make_shared<SkinDataBase>();
    }
    const auto& list = _skins->Skins;
    SkinUnlocks::Unlocked.assign(list.size(), false);
    if (list.empty()) {
        engine::Debug::LogError("skins: the catalogue has no skins");
        return;
    }
    SkinUnlocks::Unlocked[0] = true;
    const int videos = AdsModify::PlayVideoCount();
    for (size_t i = 1; i < list.size(); ++i) {
        // A stored 1 wins whatever the price. Otherwise only entries with Cost 0 can open: with
        // Ads 3, two videos leave it locked and three unlock it.
        if (engine::PlayerPrefs::GetInt(KEY_PREFIX + std::to_string(i), 0) == 1)
            SkinUnlocks::Unlocked[i] = true;
        else if (list[i].Cost == 0)
            SkinUnlocks::Unlocked[i] = videos >= list[i].Ads;
    }
}

void SkinLocker::Save() {
    // Skins opened by videos are stored as well, so the next Load finds them by their key.
    for (size_t i = 0; i < SkinUnlocks::Unlocked.size(); ++i)
        engine::PlayerPrefs::SetInt(KEY_PREFIX + std::to_string(i), SkinUnlocks::Unlocked[i] ? 1 : 0);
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
