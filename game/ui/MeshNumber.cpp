/*
 * Shows a whole number as a row of digit meshes on child objects. Awake builds a fixed set of
 * slots; SetNumber only stores the value and raises a flag, which Update turns into a single
 * Layout however many changes came before it. Layout hands out meshes from the first slot on and
 * blanks the slots left over. The alignment and axis setters do not raise the flag, so they show
 * at the next layout.
 */
#include "game/ui/MeshNumber.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/ui/DigitSlot.h"

namespace Kestrum::UI {

namespace {
float AxisValue(const engine::Vector3& v, MeshNumber::AXIS axis) {
    return axis == MeshNumber::AXIS::X ? v.x : axis == MeshNumber::AXIS::Y ? v.y : v.z;
}
engine::Vector3 Along(MeshNumber::AXIS axis, float amount) {
    return axis == MeshNumber::AXIS::X   ? engine::Vector3{amount, 0, 0}
           : axis == MeshNumber::AXIS::Y ? engine::Vector3{0, amount, 0}
                                         : engine::Vector3{0, 0, amount};
}
}  // namespace

void MeshNumber::SetNumber(int number) {
    _value = number;
    _set = true;
}

engine::GameObject* MeshNumber::Slot(int index) const {
    return index >= 0 && index < SlotCount() ? _digits[static_cast<size_t>(index)].Get() : nullptr;
}

engine::MeshFilter* MeshNumber::SlotMesh(int index) const {
    return index >= 0 && index < SlotCount() ? _sprites[static_cast<size_t>(index)].Get() : nullptr;
}

void MeshNumber::Awake() {
    BuildSlots();
}

// Must run once, since slots are appended. MaxDigits is read only here, so changing it later does
// not change the number of slots.
void MeshNumber::BuildSlots() {
    for (int i = 0; i < MaxDigits; ++i) {
        engine::GameObject* slot = CreateDigitSlot(*this, i, Scale);
        auto* filter = slot->AddComponent<engine::MeshFilter>();
        auto* r = slot->AddComponent<engine::MeshRenderer>();
        r->sharedMaterial = Material;
        r->sortingLayerName = _sortingLayerName;
        r->sortingOrder = _orderInLayer;
        // Replaces the rotation that CreateDigitSlot copied from the counter.
        slot->transform()->SetRotation(engine::Quaternion::Euler(MeshRotation));
        _digits.emplace_back(slot);
        _sprites.emplace_back(filter);
    }
    // Makes the first Update draw the value set in the scene even if SetNumber is never called.
    _set = true;
    _state = STATE::READY;
}

void MeshNumber::Update() {
    if (_state == STATE::READY && _set) {
        _set = false;
        Layout();
    }
}

void MeshNumber::Layout() {
    // Widened before taking the absolute value, because the magnitude of the lowest int,
    // 2147483648, does not fit an int.
    const std::string text = std::to_string(std::llabs(static_cast<long long>(_value)));
    const float scale = AxisValue(Scale, _translationAxis);
    size_t c = 0;
    float sum = 0.0f, total = 0.0f, lastA = 0.0f;
    for (int i = 0; i < SlotCount(); ++i) {
        engine::MeshFilter* filter = SlotMesh(i);
        engine::GameObject* slot = Slot(i);
        // Skipping leaves c alone, so the pending digit goes to the next usable slot.
        if (!filter || !slot) continue;
        if (c >= text.size()) {
            filter->mesh = nullptr;
            continue;
        }
        // The prefix takes slot 0 without using up a digit, which leaves one slot fewer for the
        // number.
        if (i == 0 && Prefix) {
            filter->mesh = Prefix;
        } else {
            filter->mesh = Numbers[static_cast<size_t>(text[c] - '0')];
            ++c;
        }
        // Translate adds to the current position, so without this reset each layout would start
        // from the previous one.
        slot->transform()->SetLocalPosition(engine::Vector3::zero());
        const float s = filter->mesh ? AxisValue(filter->mesh->bounds().size, _translationAxis) : 0.0f;
        const float a = s + Spacing;
        // With meshes 1 long, Spacing 0.1 and scale 1, a is 1.1: the first two offsets are -0.55
        // and 0.55, or -0.55 and -1.65 when reversed.
        slot->transform()->Translate(Along(_translationAxis, (total - a / 2.0f) * scale));
        sum += a;
        total += ReverseDirection ? -a : a;
        lastA = a;
    }
    if (_alignment == ALIGNMENT::CENTER) {
        // Half the distance between the first and last of equally long cells, so their midpoint
        // stays put as digits are added. Two cells of 1.1 give 0.55, moving offsets -0.55 and 0.55
        // to -1.1 and 0.
        float d = (sum - lastA) / 2.0f * scale;
        if (!ReverseDirection) d = -d;
        // Blank slots shift too; the reset above brings them back once they receive a mesh again.
        for (int i = 0; i < SlotCount(); ++i)
            if (engine::GameObject* slot = Slot(i)) slot->transform()->Translate(Along(_translationAxis, d));
    }
}

HT_ENUM(MeshNumber::ALIGNMENT, {"CENTER", MeshNumber::ALIGNMENT::CENTER},
        {"LEFT", MeshNumber::ALIGNMENT::LEFT});
HT_ENUM(MeshNumber::AXIS, {"X", MeshNumber::AXIS::X}, {"Y", MeshNumber::AXIS::Y}, {"Z", MeshNumber::AXIS::Z});
HT_ENUM(MeshNumber::STATE, {"LIMBO", MeshNumber::STATE::LIMBO}, {"READY", MeshNumber::STATE::READY});

HT_COMPONENT(MeshNumber) {
    t.Field("Prefix", &MeshNumber::Prefix)
        .Field("Material", &MeshNumber::Material)
        .Field("Numbers", &MeshNumber::Numbers)
        .Field("MaxDigits", &MeshNumber::MaxDigits)
        .Field("Scale", &MeshNumber::Scale)
        .Field("Spacing", &MeshNumber::Spacing)
        .Field("MeshRotation", &MeshNumber::MeshRotation)
        .Field("ReverseDirection", &MeshNumber::ReverseDirection)
        .Field("_alignment", &MeshNumber::_alignment)
        .Field("_translationAxis", &MeshNumber::_translationAxis)
        .Field("_sortingLayerName", &MeshNumber::_sortingLayerName)
        .Field("_orderInLayer", &MeshNumber::_orderInLayer)
        .Field("_value", &MeshNumber::_value);
}

}  // namespace Kestrum::UI
