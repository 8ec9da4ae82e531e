/*
 * Fills and shows the end-of-run panel and passes its two buttons on as callbacks. SetUI chooses
 * which texts are visible for a mode, while Show switches the whole panel, so the two can be
 * called separately. Start attaches the buttons, whose releases reach the owner through OnMainMenu
 * and OnRestart.
 */
#include "game/menus/GameOverMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"

namespace {
// Both overloads accept an unset reference, so a scene may leave out parts of the panel.
void Activate(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
void Activate(const engine::Ref<engine::TextMesh>& text, bool on) {
    if (auto* t = text.Get()) t->gameObject()->SetActive(on);
}
void SetText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
    if (auto* t = text.Get()) t->text = value;
}
}  // namespace

void GameOverMenu::Start() {
    // A button missing from the scene is skipped, and the other one still works.
    if (auto* b = _mainMenuButton.Get())
        _subscriptions.push_back(b->OnUp.Attach([this](int id) { OnMainMenuButton(id); }));
    if (auto* b = _restartButton.Get())
        _subscriptions.push_back(b->OnUp.Attach([this](int id) { OnRestartButton(id); }));
}

void GameOverMenu::Show(bool show) {
    Activate(_menu.Get(), show);
}

void GameOverMenu::SetUI(GAME_MODE mode, bool won, int score, const std::string& time, bool showButtons) {
    // Done before the switch, so the buttons follow showButtons in every mode, GOLD_RUSH included.
    if (auto* b = _mainMenuButton.Get()) b->gameObject()->SetActive(showButtons);
    if (auto* b = _restartButton.Get()) b->gameObject()->SetActive(showButtons);
    // Sets every text on or off in each call, so nothing from an earlier mode stays visible: EAT
    // after SURVIVAL hides the time and shows the score.
    auto panel = [&](bool title, bool cleared, bool scoreShown, bool timeShown) {
        Activate(_gameOverText.Get(), title);
        Activate(_clearedText, cleared);
        Activate(_scoreText, scoreShown);
        Activate(_scoreValue, scoreShown);
        Activate(_timeText, timeShown);
        Activate(_timeValue, timeShown);
    };
    switch (mode) {
        case GAME_MODE::EAT:
            // This mode ignores won and time: the title and score appear either way.
            panel(true, false, true, false);
            SetText(_scoreValue, std::to_string(score));
            break;
        case GAME_MODE::GIGANTICUS:
            // A win replaces the title with the cleared text and adds the time. A loss shows the
            // title alone, so no value is written.
            if (won) {
                panel(false, true, false, true);
                SetText(_timeValue, time);
            } else {
                panel(true, false, false, false);
            }
            break;
        case GAME_MODE::SURVIVAL:
            panel(true, false, false, true);
            SetText(_timeValue, time);
            break;
        case GAME_MODE::GOLD_RUSH:
            break;  // the panel keeps what it shows
    }
}

void GameOverMenu::OnMainMenuButton(int) {
    // Invoked only when something is attached; the button id plays no part.
    if (!OnMainMenu.Empty()) OnMainMenu.Invoke();
}

void GameOverMenu::OnRestartButton(int) {
    if (!OnRestart.Empty()) OnRestart.Invoke();
}

HT_COMPONENT(GameOverMenu) {
    t.Field("_menu", &GameOverMenu::_menu)
        .Field("_gameOverText", &GameOverMenu::_gameOverText)
        .Field("_clearedText", &GameOverMenu::_clearedText)
        .Field("_scoreText", &GameOverMenu::_scoreText)
        .Field("_scoreValue", &GameOverMenu::_scoreValue)
        .Field("_timeText", &GameOverMenu::_timeText)
        .Field("_timeValue", &GameOverMenu::_timeValue)
        .Field("_mainMenuButton", &GameOverMenu::_mainMenuButton)
        .Field("_restartButton", &GameOverMenu::_restartButton);
}
