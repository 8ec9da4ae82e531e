#pragma once
// Keyboard and gamepad control of the menu buttons, so the menus work without a mouse: the arrows
// (the d-pad) move a highlight to the nearest button in that direction on screen, Tab and
// Shift+Tab walk them in reading order; Return, Space or the pad's A button (which arrives as the
// 1 key) presses the highlighted one. When a menu opens, the focus starts on its button marked
// DefaultFocus or named in _defaults. While a dialog or the more-games panel is open only its
// buttons take part. In the level scene it is given the menus' roots, so during play it has no
// buttons and never takes the steering keys. The highlight is drawn just under the focused
// button's picture, on its layer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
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
    // Tab order: +1 the next, -1 the previous, wrapping.
    void Step(int direction, const std::vector<Kestrum::UI::Touch*>& list);
    // Arrow: the nearest button whose centre lies that way on screen; none there, no move.
    void Move(const engine::Vector2& direction, const std::vector<Kestrum::UI::Touch*>& list);
    // A menu that has just opened puts the focus on its default button.
    void TakeDefault(const std::vector<Kestrum::UI::Touch*>& list);
    void PlaceHighlight();

    engine::Ref<engine::GameObject> _highlight;
    // When set, only buttons under these objects take part (the level scene's menus).
    std::vector<engine::Ref<engine::GameObject>> _roots;
    // Default buttons named by the scene, besides those marked DefaultFocus (a button made from
    // a template cannot carry a marker of its own).
    std::vector<engine::Ref<Kestrum::UI::Touch>> _defaults;
    engine::Ref<Kestrum::UI::Touch> _focus;
    engine::Ref<Kestrum::UI::Touch> _pressed;
    std::vector<engine::Ref<Kestrum::UI::Touch>> _lastCandidates;
};
