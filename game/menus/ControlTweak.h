#pragma once
// The control test screen: sliders and fields bound to one test cell, applied live on every
// frame and stored as the tunable settings on request. A field whose text is not a finite
// number is neither applied nor saved: the cell and the setting keep their values.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}
namespace Kestrum::UI {
class Slider;
class TextField;
}  // namespace Kestrum::UI
namespace Kestrum::CellEngine {
class Cell;
}

class ControlTweak : public engine::Component {
    HT_REFLECT(ControlTweak);

public:
    void OnReload();
    void OnQuit();
    void OnBack();
    void OnSave();
    void OnSplitFactor();

    float SplitFactor() const { return _splitFactor; }

    void Start() override;
    void Update() override;

private:
    engine::Ref<Kestrum::UI::Slider> _massSlider, _riseMassSlider, _fallMassSlider;
    engine::Ref<engine::TextMesh> _massText, _riseMassText, _fallMassText;
    engine::Ref<Kestrum::UI::TextField> _riseMaxText, _riseMinText, _fallMaxText, _fallMinText,
        _splitFactorInput;
    engine::Ref<Kestrum::CellEngine::Cell> _cell;
    float _splitFactor = 0;
    engine::Subscription _splitEdited;
};
