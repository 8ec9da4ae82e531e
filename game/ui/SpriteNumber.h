#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Kestrum::UI {

// A counter drawn with ten digit sprites, one child object per digit slot, side by side.
// Callers set the value (and the colour); the layout is redone on the next frame step.
class SpriteNumber : public engine::Component {
    HT_REFLECT(SpriteNumber);

public:
    enum class ALIGNMENT { CENTER = 0, LEFT = 1 };
    enum class STATE { LIMBO = 0, READY = 1 };

    std::shared_ptr<engine::Sprite> Prefix;
    std::array<std::shared_ptr<engine::Sprite>, 10> Numbers;
    int MaxDigits = 10;
    engine::Vector3 Scale{1, 1, 1};
    float Spacing = 0.0f;
    engine::Color Colour = engine::Color::white();

    // A different value is laid out on the next frame step; the same value does nothing.
    void SetNumber(int number);
    // Changes the symbol ahead of the digits (a coin before a price, a video before a count of
    // videos); the layout is redone on the next frame step when it differs.
    void SetPrefix(std::shared_ptr<engine::Sprite> prefix);
    // Tints every slot with Colour on the next frame step.
    void UpdateColour() { _updateColour = true; }

    // Another display this one stands right after ("5" then "/14"): its first slot is kept just
    // right of the other's last shown slot, however many digits that one shows.
    void FollowAfter(SpriteNumber* other) { _after = other; }

    // Scene settings, for displays set up in code.
    void SetAlignment(ALIGNMENT alignment) { _alignment = alignment; }
    void SetOrderInLayer(int order) { _orderInLayer = order; }

    int Value() const { return _value; }
    STATE State() const { return _state; }
    int SlotCount() const { return static_cast<int>(_digits.size()); }
    engine::GameObject* Slot(int index) const;
    engine::SpriteRenderer* SlotRenderer(int index) const;

    void Awake() override;
    void Update() override;

private:
    void BuildSlots();
    void Layout();
    void Tint();
    void Follow();

    ALIGNMENT _alignment = ALIGNMENT::CENTER;
    std::string _sortingLayerName = "Default";
    std::vector<engine::Ref<engine::GameObject>> _digits;
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
    int _value = 0;
    int _orderInLayer = 0;
    STATE _state = STATE::LIMBO;
    bool _set = false;
    bool _updateColour = false;
    engine::Ref<SpriteNumber> _after;
};

}  // namespace Kestrum::UI
