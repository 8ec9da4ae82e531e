/*
 * Shows the current language's phrase on the object's own text mesh, fitted at Start and again on
 * each language change. Refresh uses the mesh itself for trial measurements, so it must write the
 * fitted size and text last.
 */
#include "game/language/PhraseLabel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/language/LabelFit.h"
#include "game/language/Texts.h"

using Kestrum::Language::LabelFitter;
using Kestrum::Language::Texts;

const std::string& PhraseLabel::Current() const {
    // Static, so the returned reference stays valid when there are no phrases at all.
    static const std::string none;
    if (Texts.empty()) return none;
    const auto l = static_cast<size_t>(Texts::CurrentLanguage());
    return l < Texts.size() && !Texts[l].empty() ? Texts[l] : Texts[0];
}

void PhraseLabel::Start() {
    _languageChanged = Texts::OnLanguageChanged.Attach([this] { Refresh(); });
    Refresh();
}

void PhraseLabel::OnDestroy() {
    // The handler captures this, so the subscription is given up with the label.
    _languageChanged = {};
}

void PhraseLabel::Refresh() {
    auto* mesh = GetComponent<engine::TextMesh>();
    if (!mesh) return;
    if (!_sized) {
        // Remembered only once: later the mesh holds a fitted size, and starting from that would
        // shrink the label further with each language change.
        _size = mesh->characterSize;
        _sized = true;
    }
    const engine::Vector3 scale = transform()->lossyScale();
    const float emPerSize = mesh->emSize() / std::max(mesh->characterSize, 1e-6f) * std::fabs(scale.y);
    auto measure = [&](const std::string& text, float size) {
        mesh->text = text;
        mesh->characterSize = size;
        return mesh->localBounds().size.x * std::fabs(scale.x);
    };
    const auto fit =
        LabelFitter::Fit(Current(), _size, LabelFitter::SmallestSize(emPerSize, _size), MaxWidth, measure);
    mesh->characterSize = fit.characterSize;
    mesh->text = fit.text;
}

HT_COMPONENT(PhraseLabel) {
    t.Field("Texts", &PhraseLabel::Texts).Field("MaxWidth", &PhraseLabel::MaxWidth);
}
