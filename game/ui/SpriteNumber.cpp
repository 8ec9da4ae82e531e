/*
 * Draws an integer as a row of sprites, with an optional symbol in front. Awake builds the slots;
 * after that the setters only mark work in _set and _updateColour, and Update carries it out, so
 * several changes between two steps cost one layout. Layout picks the sprites and spaces them by
 * their widths, then Follow moves the whole object to stand behind another counter.
 */
#include "game/ui/SpriteNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/DigitSlot.h"

namespace Kestrum::UI {

namespace {
// An unassigned sprite counts as having no width, so a gap in Numbers does not stop the layout.
float Width(const std::shared_ptr<engine::Sprite>& s) {
    return s ? s->bounds().size.x : 0.0f;
}
}  // namespace

void SpriteNumber::SetPrefix(std::shared_ptr<engine::Sprite> prefix) {
    if (prefix == Prefix) return;
    Prefix = std::move(prefix);
    _set = true;
}

void SpriteNumber::SetNumber(int number) {
    if (number == _value) return;
    _value = number;
    _set = true;
}

engine::GameObject* SpriteNumber::Slot(int index) const {
    return index >= 0 && index < SlotCount() ? _digits[static_cast<size_t>(index)].Get() : nullptr;
}

engine::SpriteRenderer* SpriteNumber::SlotRenderer(int index) const {
    return index >= 0 && index < SlotCount() ? _sprites[static_cast<size_t>(index)].Get() : nullptr;
}

void SpriteNumber::Awake() {
    BuildSlots();
}

void SpriteNumber::BuildSlots() {
    for (int i = 0; i < MaxDigits; ++i) {
        engine::GameObject* slot = CreateDigitSlot(*this, i, Scale);
        auto* r = slot->AddComponent<engine::SpriteRenderer>();
        r->sortingLayerName = _sortingLayerName;
        r->sortingOrder = _orderInLayer;
        _digits.emplace_back(slot);
        _sprites.emplace_back(r);
    }
    // SetNumber ignores a value equal to _value, so without this the starting number would not be
    // laid out.
    _set = true;
    _state = STATE::READY;
}

void SpriteNumber::Update() {
    if (_state != STATE::READY) return;
    // Layout colours the slots itself, so it goes first; a pending tint then waits for the next
    // step.
    if (_set) {
        _set = false;
        Layout();
    } else if (_updateColour) {
        _updateColour = false;
        Tint();
    }
    Follow();
}

// Runs in every step because the other counter may change its digits or move at any time. If
// either side shows no sprite there is no edge to align to, and nothing moves.
void SpriteNumber::Follow() {
    const SpriteNumber* other = _after.Get();
    if (!other) return;
    bool any = false;
    float edge = 0.0f;
    for (int b = 0; b < other->SlotCount(); ++b) {
        const engine::SpriteRenderer* r = other->SlotRenderer(b);
        if (!r || !r->sprite) continue;
        edge = any ? std::max(edge, r->bounds().max().x) : r->bounds().max().x;
        any = true;
    }
    const engine::SpriteRenderer* first = SlotRenderer(0);
    if (!any || !first || !first->sprite) return;
    // With edge 3.0, Spacing 0.1, Scale.x 2 and a left edge at 2.5, the shift is 3.0 + 0.2 - 2.5 =
    // 0.7 to the right.
    const float shift = edge + Spacing * Scale.x - first->bounds().min().x;
    if (std::fabs(shift) < 1e-4f) return;
    transform()->SetPosition(transform()->position() + engine::Vector3{shift, 0.0f, 0.0f});
}

void SpriteNumber::Tint() {
    for (auto& s : _sprites)
        if (engine::SpriteRenderer* r = s.Get()) r->color = Colour;
}

void SpriteNumber::Layout() {
    // No image exists for a minus sign: a negative value shows its digits.
    const std::string text = std::to_string(std::llabs(static_cast<long long>(_value)));
    // Index of the next digit to show. It lags behind the slot index by one when a Prefix takes
    // slot 0, which leaves one slot fewer for digits.
    size_t c = 0;
    float sum = 0.0f, total = 0.0f, last = 0.0f, previousWidth = 0.0f;
    for (int b = 0; b < SlotCount(); ++b) {
        engine::SpriteRenderer* r = SlotRenderer(b);
        engine::GameObject* slot = Slot(b);
        if (!r || !slot) continue;
        r->color = Colour;
        // Slots beyond the last digit are emptied, so going from 100 to 7 leaves no old digits
        // behind.
        if (c >= text.size()) {
            r->sprite = nullptr;
            continue;
        }
        if (b == 0 && Prefix) {
            r->sprite = Prefix;
        } else {
            r->sprite = Numbers[static_cast<size_t>(text[c] - '0')];
            ++c;
        }
        // Translate adds to the current position, so offsets from the previous layout have to be
        // cleared first.
        slot->transform()->SetLocalPosition(engine::Vector3::zero());
        const float spriteWidth = Width(r->sprite);
        const float w = spriteWidth + Spacing;
        if (b == 0) {
            sum = w;
        } else {
            // Distance between the centres of two neighbours: half of each width plus one Spacing.
            // Widths 1 and 1 with Spacing 0.1 give (1.1 + 1 + 0.1) / 2 = 1.1.
            const float step = (w + previousWidth + Spacing) / 2.0f;
            total += step;
            slot->transform()->Translate(engine::Vector3{total * Scale.x, 0.0f, 0.0f});
            sum += step;
        }
        previousWidth = spriteWidth;
        last = w;
    }
    if (_alignment == ALIGNMENT::CENTER && MaxDigits > 0) {
        // sum - last is the distance from the first centre to the last one when spacing is even.
        // Two sprites of width 1 with Spacing 0.1 give sum 2.2 and last 1.1, so at scale 1 the row
        // moves by -0.55 and its centres lie at -0.55 and 0.55.
        const float shift = -(sum - last) / 2.0f * Scale.x;
        for (int b = 0; b < SlotCount(); ++b)
            if (engine::GameObject* slot = Slot(b))
                slot->transform()->Translate(engine::Vector3{shift, 0.0f, 0.0f});
    }
}

HT_ENUM(SpriteNumber::ALIGNMENT, {"CENTER", SpriteNumber::ALIGNMENT::CENTER},
        {"LEFT", SpriteNumber::ALIGNMENT::LEFT});
HT_ENUM(SpriteNumber::STATE, {"LIMBO", SpriteNumber::STATE::LIMBO}, {"READY", SpriteNumber::STATE::READY});

HT_COMPONENT(SpriteNumber) {
    t.Field("Prefix", &SpriteNumber::Prefix)
        .Field("Numbers", &SpriteNumber::Numbers)
        .Field("_after", &SpriteNumber::_after)
        .Field("MaxDigits", &SpriteNumber::MaxDigits)
        .Field("Scale", &SpriteNumber::Scale)
        .Field("Spacing", &SpriteNumber::Spacing)
        .Field("Colour", &SpriteNumber::Colour)
        .Field("_alignment", &SpriteNumber::_alignment)
        .Field("_sortingLayerName", &SpriteNumber::_sortingLayerName)
        .Field("_value", &SpriteNumber::_value)
        .Field("_orderInLayer", &SpriteNumber::_orderInLayer);
}

}  // namespace Kestrum::UI
