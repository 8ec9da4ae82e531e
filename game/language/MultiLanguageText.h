#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/language/LabelFit.h"
#include "game/language/Texts.h"

namespace Kestrum::Language {

// A label that shows one text of the table and redraws itself whenever the language changes.
// Its letters never shrink below a readable size (LabelFitter): a text wider than MaxWidth is
// made smaller down to that size, then broken into more lines.
class MultiLanguageText : public engine::Component {
    HT_REFLECT(MultiLanguageText);

public:
    // Shows `text` from now on, at once.
    void SetText(Texts::TEXTS text);
    Texts::TEXTS Content() const { return _content; }

    // Room for the text in world units; 0 leaves the width free.
    float MaxWidth = 0;

    void Start() override;

private:
    void Refresh();
    // Size, line breaks and font slot of the first mesh's text; `slot` may change.
    LabelFit FitFirst(engine::TextMesh& mesh, int& slot);

    Texts::TEXTS _content = Texts::TEXTS::NONE;  // NONE shows nothing
    // The meshes that all show the text (a label and its shadow, say; the object's own mesh when
    // none are listed) and, when given, the renderer of each, which takes the material of its
    // mesh's font.
    std::vector<engine::Ref<engine::TextMesh>> _text;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderer;
    bool _notSet = true;           // until the first refresh
    engine::Vector3 _originalPos;  // local position at the first refresh
    engine::Subscription _languageChanged;
};

}  // namespace Kestrum::Language
