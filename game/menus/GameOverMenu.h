#pragma once

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/menus/GameMode.h"
#include "game/ui/Touch.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The end-of-run panel, filled per game mode: the score of a level run, the time of a timed
// run, or the cleared message of a won giant run.
class GameOverMenu : public engine::Component {
    HT_REFLECT(GameOverMenu);

public:
    engine::Callback<> OnMainMenu;
    engine::Callback<> OnRestart;

    void Show(bool show);
    void SetUI(GAME_MODE mode, bool won, int score, const std::string& time, bool showButtons);
    void OnMainMenuButton(int buttonId);
    void OnRestartButton(int buttonId);

    void Start() override;

private:
    engine::Ref<engine::GameObject> _menu;
    engine::Ref<engine::GameObject> _gameOverText;
    engine::Ref<engine::TextMesh> _clearedText;
    engine::Ref<engine::TextMesh> _scoreText;
    engine::Ref<engine::TextMesh> _scoreValue;
    engine::Ref<engine::TextMesh> _timeText;
    engine::Ref<engine::TextMesh> _timeValue;
    engine::Ref<Kestrum::UI::Touch> _mainMenuButton;
    engine::Ref<Kestrum::UI::Touch> _restartButton;
    std::vector<engine::Subscription> _subscriptions;
};
