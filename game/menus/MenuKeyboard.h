#pragma once
// Keyboard and gamepad control of the menu buttons, so the menus work without a mouse: the arrows
// (the d-pad) and Tab move a highlight over the buttons that can be pressed now; Return, Space or
// the pad's A button (which arrives as the 1 key) presses the highlighted one. While a dialog or the
// more-games panel is open only its buttons take part. In the level scene it is set to work only
// while the game clock stands (the pause and language menus), so it never takes the steering keys.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}
namespace Kestrum::UI {
class Touch;
}

class MenuKeyboard : public engine::Component {
    HT_REFLECT(MenuKeyboard);

public:
    Kestrum::UI::Touch* Focused() const { return _focus.Get(); }

    void Update() override;

private:
    std::vector<Kestrum::UI::Touch*> Candidates() const;
    void Move(int direction, const std::vector<Kestrum::UI::Touch*>& list);
    void PlaceHighlight();

    engine::Ref<engine::GameObject> _highlight;
    bool _onlyWhileTimeStands = false;
    engine::Ref<Kestrum::UI::Touch> _focus;
    engine::Ref<Kestrum::UI::Touch> _pressed;
};
