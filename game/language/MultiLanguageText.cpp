#include "game/language/MultiLanguageText.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "game/language/TextTable.h"

namespace Kestrum::Language {

void MultiLanguageText::SetText(Texts::TEXTS text) {
    _content = text;
    Refresh();
}

void MultiLanguageText::Start() {
    _languageChanged = Texts::OnLanguageChanged.Attach([this] { Refresh(); });
    Refresh();
}

void MultiLanguageText::Refresh() {
    if (_content == Texts::TEXTS::NONE) return;
    if (!TextTable::IsValid(_content)) {
        engine::Debug::LogWarning("label " + name() + " names text " +
                                  std::to_string(static_cast<int>(_content)) +
                                  ", which is not in the table; left as it is");
        return;
    }
    // A label that lists no meshes shows the text on its own mesh, as a plain label set up
    // with only a key would be expected to.
    if (_text.empty()) {
        if (auto* own = GetComponent<engine::TextMesh>()) _text.emplace_back(own);
    }
    engine::Transform* label = transform();
    if (_notSet) {
        _originalPos = label->localPosition();
        _notSet = false;
    }
    int slot = Texts::GetFontSlot(_content);
    for (size_t i = 0; i < _text.size(); ++i) {
        engine::TextMesh* mesh = _text[i].Get();
        if (!mesh) continue;
        mesh->characterSize = Texts::GetSize(_content);
        // The first mesh decides for all, so a label and its shadow keep one font.
        if (i == 0)
            slot = Texts::ReadableFontSlot(_content, mesh->emSize() * mesh->transform()->lossyScale().y);
        mesh->font = Texts::FontInSlot(slot, mesh->font);
        mesh->lineSpacing = Texts::FontSpacingInSlot(slot);
        mesh->text = Texts::Get(_content);
        if (i < _renderer.size() && _renderer[i] && mesh->font && mesh->font->material) {
            _renderer[i]->SetMaterial(mesh->font->material);
        }
    }
    // Back to the remembered place first, so repeated refreshes never add up their offsets.
    label->SetLocalPosition(_originalPos);
    label->Translate(engine::Vector3{0.0f, Texts::OffsetYInSlot(slot), 0.0f}, engine::Space::Self);
}

HT_COMPONENT(MultiLanguageText) {
    t.Field("_content", &MultiLanguageText::_content)
        .Field("_text", &MultiLanguageText::_text)
        .Field("_renderer", &MultiLanguageText::_renderer);
}

}  // namespace Kestrum::Language
