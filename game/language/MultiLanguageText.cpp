#include "game/language/MultiLanguageText.h"

#include <algorithm>
#include <cmath>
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

LabelFit MultiLanguageText::FitFirst(engine::TextMesh& mesh, int& slot) {
    const engine::Vector3 scale = mesh.transform()->lossyScale();
    // World units of one em per unit of character size.
    const float emPerSize = mesh.emSize() / std::max(mesh.characterSize, 1e-6f) * std::fabs(scale.y);
    const float tableSize = Texts::GetSize(_content);
    const float floor =
        LabelFitter::SmallestSize(emPerSize, TextTable::Size(_content, Texts::LANGUAGE::ENGLISH));
    const std::shared_ptr<engine::Font> ownFont = mesh.font;
    auto measure = [&](const std::string& text, float size) {
        mesh.text = text;
        mesh.characterSize = size;
        return mesh.localBounds().size.x * std::fabs(scale.x);
    };
    LabelFit fit;
    // A display font too small to read gives way to the general font, which needs a new fit.
    for (int pass = 0; pass < 2; ++pass) {
        mesh.font = Texts::FontInSlot(slot, ownFont);
        mesh.lineSpacing = Texts::FontSpacingInSlot(slot);
        fit = LabelFitter::Fit(Texts::Get(_content), tableSize, floor, MaxWidth, measure);
        const int readable = Texts::ReadableFontSlot(slot, fit.characterSize * emPerSize);
        if (readable == slot) break;
        slot = readable;
    }
    mesh.font = ownFont;
    return fit;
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
    LabelFit fit{Texts::GetSize(_content), Texts::Get(_content)};
    for (size_t i = 0; i < _text.size(); ++i) {
        engine::TextMesh* mesh = _text[i].Get();
        if (!mesh) continue;
        // The first mesh decides for all, so a label and its shadow keep one font and size.
        if (i == 0) fit = FitFirst(*mesh, slot);
        mesh->characterSize = fit.characterSize;
        mesh->font = Texts::FontInSlot(slot, mesh->font);
        mesh->lineSpacing = Texts::FontSpacingInSlot(slot);
        mesh->text = fit.text;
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
        .Field("_renderer", &MultiLanguageText::_renderer)
        .Field("MaxWidth", &MultiLanguageText::MaxWidth);
}

}  // namespace Kestrum::Language
