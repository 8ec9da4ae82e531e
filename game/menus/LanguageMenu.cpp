/*
 * Turns button presses into pending flags and raises the matching callback later, from the showing
 * update. The initializing update looks up the back button among the menu's buttons, and Show sets
 * its visibility by view before handing over to the base menu.
 */
#include "game/menus/LanguageMenu.h"
#include "game/core/Controls.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/language/Texts.h"

using Kestrum::Language::Texts;

void LanguageMenu::Show(bool show, VIEW view) {
    _view = view;
    if (auto* b = _backButton.Get()) b->SetActive(view == VIEW::DEFAULT);
    MenuBase::Show(show);
}

bool LanguageMenu::MenuInitializingUpdate() {
    for (auto& b : _buttons)
        if (auto* t = b.Get(); t && t->ID == static_cast<int>(BUTTONS::BACK)) _backButton = t->gameObject();
    return true;
}

void LanguageMenu::OnButtonUp(int id) {
    MenuBase::OnButtonUp(id);
    if (id == static_cast<int>(BUTTONS::BACK)) {
        _back = true;
    } else if (id >= static_cast<int>(BUTTONS::ENGLISH) && id <= static_cast<int>(BUTTONS::KOREAN)) {
        // ENGLISH, id 1, becomes language value 0 and KOREAN, id 10, becomes 9, so BUTTONS and
        // Texts::LANGUAGE must keep the same order.
        Texts::SetCurrentLanguage(static_cast<Texts::LANGUAGE>(id - 1));
        _languageSelected = true;
    }
}

void LanguageMenu::MenuShowingUpdate() {
    // Back wins when both flags are set, leaving the language choice for a later update. Each flag
    // is cleared before its callback, so a handler that re-enters the menu does not find it still
    // set.
    if (_view != VIEW::NO_BACK_BUTTON && (_back || Controls::Pressed(Controls::ACTION::BACK))) {
        _back = false;
        if (!OnBack.Empty()) OnBack.Invoke();
    } else if (_languageSelected) {
        _languageSelected = false;
        if (!OnLanguageSelected.Empty()) OnLanguageSelected.Invoke();
    }
}

HT_ENUM(LanguageMenu::VIEW, {"DEFAULT", LanguageMenu::VIEW::DEFAULT},
        {"NO_BACK_BUTTON", LanguageMenu::VIEW::NO_BACK_BUTTON});

HT_COMPONENT(LanguageMenu) {
    t.Base<Kestrum::UI::Menu::MenuBase>().Field("_view", &LanguageMenu::_view);
}
