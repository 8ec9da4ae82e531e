/*
 * Turns a touch on a skin's button into OnClick with that skin's index, and switches the button's
 * parts to match the state it is given. It decides nothing about unlocking: the caller passes that
 * in, and each part is optional.
 */
#include "game/menus/SkinButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "game/platform/AdsModify.h"
#include "game/ui/SpriteNumber.h"
#include "game/ui/Touch.h"

void SkinButton::Awake() {
    _button = GetComponent<Kestrum::UI::Touch>();
    // SkinIndex is read at the click, not here, so it may be set after Awake.
    if (auto* b = _button.Get()) _up = b->OnUp.Attach([this](int) { OnClick.Invoke(SkinIndex); });
}

void SkinButton::SetMode(bool locked, int cost, int ads) {
    _locked = locked;
    if (auto* o = _startObj.Get()) o->SetActive(!locked);
    if (auto* o = _lockObj.Get()) o->SetActive(locked);
    if (auto* n = _adNum.Get()) n->SetNumber(AdsModify::PlayVideoCount());
    if (auto* n = _count.Get()) {
        // Videos take precedence over coins: ads 3 with cost 100 shows 3 and the video symbol, ads
        // 0 shows 100 and the coin.
        n->SetNumber(ads > 0 ? ads : cost);
        if (auto& symbol = ads > 0 ? _videoSymbol : _coinSymbol) n->SetPrefix(symbol);
    }
}

void SkinButton::SetSelected(bool selected) {
    _selected = selected;
    if (auto* o = _selectedMark.Get()) o->SetActive(selected);
}

HT_COMPONENT(SkinButton) {
    t.Field("_startObj", &SkinButton::_startObj)
        .Field("_lockObj", &SkinButton::_lockObj)
        .Field("_count", &SkinButton::_count)
        .Field("_adNum", &SkinButton::_adNum)
        .Field("_selectedMark", &SkinButton::_selectedMark)
        .Field("_coinSymbol", &SkinButton::_coinSymbol)
        .Field("_videoSymbol", &SkinButton::_videoSymbol)
        .Field("SkinIndex", &SkinButton::SkinIndex);
}
