/*
 * Turns button releases into outgoing events and draws the loadout state on request. Awake
 * attaches to the buttons once; after that a press travels from the button through the matching
 * callback to whoever subscribed, and changes nothing here. Refresh pulls the level, coins, skin,
 * herd size and saved score from their stores, so it has to be called again after one of them
 * changes.
 */
#include "game/menus/LoadoutMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/ScoreStore.h"
#include "game/ui/SpriteNumber.h"
#include "game/ui/Touch.h"

void LoadoutMenu::Awake() {
    Hook();
}

void LoadoutMenu::Hook() {
    // Attaching twice would raise the event twice for one press.
    if (_hooked) return;
    _hooked = true;
    auto forward = [this](const engine::Ref<Kestrum::UI::Touch>& button, engine::Callback<int>& event) {
        if (auto* b = button.Get())
            _subscriptions.push_back(b->OnUp.Attach([&event](int id) {
                // A press that nobody has subscribed to is dropped.
                if (!event.Empty()) event.Invoke(id);
            }));
    };
    forward(_freeMoneyButton, OnGetFreeMoney);
    forward(_backButton, OnBack);
    forward(_skinButton, OnSkin);
    forward(_goButton, OnGo);
    forward(_nextLevelButton, OnNextLevel);
    forward(_previousLevelButton, OnPreviousLevel);
    forward(_biggerHerdButton, OnBiggerHerd);
}

void LoadoutMenu::Refresh() {
    // Levels count from 0 inside and from 1 on screen: level 0 shows as 1.
    if (auto* n = _currentLevel.Get()) n->SetNumber(LevelManager::CurrentLevel() + 1);
    if (auto* n = _money.Get()) n->SetNumber(MoneyBlocks::Blocks());
    const int skin = Loadout::Skin();
    for (size_t i = 0; i < _skin.size(); ++i)
        if (auto* o = _skin[i].Get()) o->SetActive(static_cast<int>(i) == skin);
    const bool bigger = Loadout::HerdStartSize() > 1;
    if (auto* o = _biggerHerdTip.Get()) o->SetActive(!bigger);
    if (auto* o = _biggerHerdCheckMark.Get()) o->SetActive(bigger);
    // Shown only when both hold: a score is saved, and the selected level differs from
    // MostCurrentLevel, the same comparison MainMenu uses to clear that score.
    if (auto* o = _resetScore.Get())
        o->SetActive(LevelManager::CurrentLevel() != LevelManager::MostCurrentLevel() &&
                     ScoreStore::SavedScore() != 0);
}

HT_COMPONENT(LoadoutMenu) {
    t.Field("_money", &LoadoutMenu::_money)
        .Field("_backButton", &LoadoutMenu::_backButton)
        .Field("_skinButton", &LoadoutMenu::_skinButton)
        .Field("_goButton", &LoadoutMenu::_goButton)
        .Field("_freeMoneyButton", &LoadoutMenu::_freeMoneyButton)
        .Field("_nextLevelButton", &LoadoutMenu::_nextLevelButton)
        .Field("_previousLevelButton", &LoadoutMenu::_previousLevelButton)
        .Field("_biggerHerdButton", &LoadoutMenu::_biggerHerdButton)
        .Field("_skin", &LoadoutMenu::_skin)
        .Field("_biggerHerdCheckMark", &LoadoutMenu::_biggerHerdCheckMark)
        .Field("_biggerHerdTip", &LoadoutMenu::_biggerHerdTip)
        .Field("_currentLevel", &LoadoutMenu::_currentLevel)
        .Field("_resetScore", &LoadoutMenu::_resetScore)
        .Field("_duration", &LoadoutMenu::_duration);
}
