#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/menus/MenuBase.h"

namespace engine {
class GameObject;
}

// The grid of the ten language buttons, with a back button in the default view. The pause
// menu's coordinator and the main menu each drive one. The current language's flag carries a
// mark (optional), moved whenever the language changes.
class LanguageMenu : public Kestrum::UI::Menu::MenuBase {
    HT_REFLECT(LanguageMenu);

public:
    enum class VIEW { DEFAULT = 0, NO_BACK_BUTTON = 1 };
    enum class BUTTONS {
        BACK = 0,
        ENGLISH = 1,
        RUSSIAN = 2,
        SPANISH = 3,
        FRENCH = 4,
        GERMAN = 5,
        DUTCH = 6,
        ITALIAN = 7,
        CHINESE = 8,
        PORTUGUESE = 9,
        KOREAN = 10
    };

    engine::Callback<> OnBack;
    engine::Callback<> OnLanguageSelected;

    void Show(bool show, VIEW view);
    using MenuBase::Show;
    VIEW View() const { return _view; }

    void Start() override;
    void OnDestroy() override;

protected:
    void OnButtonUp(int id) override;
    void MenuShow(bool show) override;
    bool MenuInitializingUpdate() override;
    void MenuShowingUpdate() override;

private:
    VIEW _view = VIEW::DEFAULT;
    // Cleared only when acted on: a choice still pending at a hide is acted on at the next show.
    bool _back = false;
    bool _languageSelected = false;
    engine::Ref<engine::GameObject> _backButton;
    engine::Ref<engine::GameObject> _currentMark;
    engine::Subscription _languageChanged;

    // Puts the mark on the flag of the current language.
    void MarkCurrent();
};
