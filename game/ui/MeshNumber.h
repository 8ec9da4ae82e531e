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
class Material;
class Mesh;
class MeshFilter;
}  // namespace engine

namespace Kestrum::UI {

// A counter drawn with ten digit meshes and one material, laid out along any axis in either
// direction. Every SetNumber lays the digits out again on the next frame step.
class MeshNumber : public engine::Component {
    HT_REFLECT(MeshNumber);

public:
    enum class ALIGNMENT { CENTER = 0, LEFT = 1 };
    enum class AXIS { X = 0, Y = 1, Z = 2 };
    enum class STATE { LIMBO = 0, READY = 1 };

    std::shared_ptr<engine::Mesh> Prefix;
    std::shared_ptr<engine::Material> Material;
    std::array<std::shared_ptr<engine::Mesh>, 10> Numbers;
    int MaxDigits = 10;
    engine::Vector3 Scale{1, 1, 1};
    float Spacing = 0.1f;
    engine::Vector3 MeshRotation;
    bool ReverseDirection = false;

    // Shows the absolute value of `number` from the next frame step on.
    void SetNumber(int number);

    // Scene settings, for displays set up in code.
    void SetAlignment(ALIGNMENT alignment) { _alignment = alignment; }
    void SetTranslationAxis(AXIS axis) { _translationAxis = axis; }

    int Value() const { return _value; }
    STATE State() const { return _state; }
    int SlotCount() const { return static_cast<int>(_digits.size()); }
    engine::GameObject* Slot(int index) const;
    engine::MeshFilter* SlotMesh(int index) const;

    void Awake() override;
    void Update() override;

private:
    void BuildSlots();
    void Layout();

    ALIGNMENT _alignment = ALIGNMENT::LEFT;
    AXIS _translationAxis = AXIS::X;
    std::string _sortingLayerName = "Default";
    int _orderInLayer = 0;
    std::vector<engine::Ref<engine::GameObject>> _digits;
    std::vector<engine::Ref<engine::MeshFilter>> _sprites;
    int _value = 0;
    STATE _state = STATE::LIMBO;
    bool _set = false;
};

}  // namespace Kestrum::UI
