#pragma once
// A key name beside a button ("Esc", "1", "W / Up"), shown only once the player has used a
// keyboard: on a touch screen or with the mouse alone it would be noise. Hides the text and
// pictures of its object and children until then. With an Action it writes that action's bound
// keys into its text, so the hint follows the player's bindings.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/core/Controls.h"

namespace Kestrum::UI {

class KeyboardHint : public engine::Component {
    HT_REFLECT(KeyboardHint);

public:
    Controls::ACTION Action = Controls::ACTION::COUNT;  // NONE: the text stays as written

    bool Shown() const { return _shown; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Show(bool shown);
    void WriteKeys();
    bool _shown = true;
    int _keysVersion = -1;
};

}  // namespace Kestrum::UI
