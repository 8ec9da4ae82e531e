#pragma once
// The skin catalogue (data asset "Skins") and which skins are unlocked. A skin is unlocked by a
// purchase (stored under SKIN_UNLOCKED_<index>), by enough watched videos when it costs no
// coins, or from the start (index 0, the default skin).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Reflect.h"
#include "game/cellengine/CellShapeList.h"
#include "game/platform/SkinUnlocks.h"

struct SkinData {
    int Skin = 0;  // the skin number stored as the loadout's skin; -1: cannot be chosen
    int Cost = 0;  // price in coins
    int Ads = 0;   // videos that unlock it when Cost is 0
    Kestrum::CellEngine::CellShapeList::SHAPE Shape = Kestrum::CellEngine::CellShapeList::SHAPE::SKIN_CIRCLE;
};

class SkinDataBase : public engine::ScriptableObject {
public:
    std::vector<SkinData> Skins;
};

class SkinLocker {
public:
    static constexpr const char* _path = "Assets/Resources/Skins.asset";
    static constexpr const char* RESOURCE = "Skins";
    static constexpr const char* KEY_PREFIX = "SKIN_UNLOCKED_";

    // The catalogue; an empty one (with an error logged) when the resource is missing or broken.
    static const std::shared_ptr<SkinDataBase>& Skins() { return _skins; }
    static std::vector<bool>& Unlocked() { return SkinUnlocks::Unlocked; }
    static int Count() { return static_cast<int>(SkinUnlocks::Unlocked.size()); }
    // The entry at index, or null outside the catalogue.
    static const SkinData* At(int index);
    static bool IsUnlocked(int index) {
        return index >= 0 && index < Count() && SkinUnlocks::Unlocked[static_cast<size_t>(index)];
    }
    static bool AllUnlocked() { return SkinUnlocks::AllUnlocked(); }

    static void Load();
    static void Save();

    static void ResetStatics();

private:
    static inline std::shared_ptr<SkinDataBase> _skins;
};
