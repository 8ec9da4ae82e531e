#pragma once
// A key name beside a button ("Esc", "1", "W / Up"), shown only once the player has used a
// keyboard: on a touch screen or with the mouse alone it would be noise. Hides the text and
// pictures of its object and children until then.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace Kestrum::UI {

class KeyboardHint : public engine::Component {
    HT_REFLECT(KeyboardHint);

public:
    bool Shown() const { return _shown; }

    void Awake() override;
    void Update() override;

private:
    void Show(bool shown);
    bool _shown = true;
};

}  // namespace Kestrum::UI
