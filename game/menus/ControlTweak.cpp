/*
 * Connects the sliders and text fields of a tuning screen to a test cell and to the stored
 * settings. Start copies the settings into the cell and the controls, Update pushes the controls
 * into the cell on each frame, and OnSave writes them back to the settings. The split factor takes
 * another path: it is held in _splitFactor, changes when its field ends an edit, and never goes to
 * the cell. Every control and the cell may be absent, in which case its part is skipped.
 */
#include "game/menus/ControlTweak.h"
#include "engine/core/NumberText.h"

#include <charconv>

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/render/TextMesh.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/GameSettings.h"
#include "game/platform/ConfigAnswer.h"
#include "game/ui/Slider.h"
#include "game/ui/TextField.h"

using Kestrum::CellEngine::GameSettings;
using Kestrum::UI::TextField;

namespace {

// The shortest text that reads back as the same float.
std::string Decimal(float v) {
    return engine::ShortestText(v);
}

// The field's number, or `fallback` when it holds no finite number.
float Field(const engine::Ref<TextField>& field, float fallback) {
    TextField* f = field.Get();
    if (!f) return fallback;
    auto v = ParseFiniteNumber(f->Text());
    return v ? static_cast<float>(*v) : fallback;
}

void Show(const engine::Ref<engine::TextMesh>& label, float v) {
    if (auto* t = label.Get()) t->text = Decimal(v);
}

}  // namespace

// The controls must be filled here before the first Update, which treats them as the source of
// truth and would otherwise overwrite the cell with whatever they held.
void ControlTweak::Start() {
    Kestrum::CellEngine::Cell* cell = _cell.Get();
    if (cell) {
        cell->SetRiseProperties(GameSettings::RiseSpeedMin().Get(), GameSettings::RiseSpeedMax().Get(),
                                GameSettings::RiseSpeedMass().Get());
        cell->SetFallProperties(GameSettings::FallSpeedMin().Get(), GameSettings::FallSpeedMax().Get(),
                                GameSettings::FallSpeedMass().Get());
        // Mass is seeded from the cell because this screen keeps no setting for it; OnSave does
        // not store it either.
        if (auto* s = _massSlider.Get()) s->SetValueWithoutNotify(cell->Mass());
    }
    if (auto* s = _fallMassSlider.Get()) s->SetValueWithoutNotify(GameSettings::FallSpeedMass().Get());
    if (auto* s = _riseMassSlider.Get()) s->SetValueWithoutNotify(GameSettings::RiseSpeedMass().Get());
    auto fill = [](const engine::Ref<TextField>& f, float v) {
        if (auto* t = f.Get()) t->SetText(Decimal(v));
    };
    fill(_fallMaxText, GameSettings::FallSpeedMax().Get());
    fill(_fallMinText, GameSettings::FallSpeedMin().Get());
    fill(_riseMaxText, GameSettings::RiseSpeedMax().Get());
    fill(_riseMinText, GameSettings::RiseSpeedMin().Get());
    // The member is loaded apart from the field, so OnSave writes back the stored factor when
    // nothing was edited or the field is absent.
    _splitFactor = GameSettings::SplitFactor().Get();
    fill(_splitFactorInput, _splitFactor);
    if (auto* f = _splitFactorInput.Get())
        _splitEdited = f->OnEndEdit.Attach([this](const std::string&) { OnSplitFactor(); });
}

void ControlTweak::Update() {
    Kestrum::CellEngine::Cell* cell = _cell.Get();
    if (cell) {
        // The slider wins: a mass changed elsewhere is set back to the slider's value on the next
        // frame. The comparison avoids calling SetMass when nothing differs.
        if (auto* s = _massSlider.Get(); s && s->Value() != cell->Mass()) cell->SetMass(s->Value());
        const float fallMass = _fallMassSlider ? _fallMassSlider->Value() : cell->FallSpeedMass();
        const float riseMass = _riseMassSlider ? _riseMassSlider->Value() : cell->RiseSpeedMass();
        // Each bound falls back on its own to the cell's present value, so an unreadable minimum
        // does not hold back a valid maximum. If the cell's minimum is 2 and its field reads
        // "abc", 2 is passed in again.
        cell->SetFallProperties(Field(_fallMinText, cell->FallSpeedMin()),
                                Field(_fallMaxText, cell->FallSpeedMax()), fallMass);
        cell->SetRiseProperties(Field(_riseMinText, cell->RiseSpeedMin()),
                                Field(_riseMaxText, cell->RiseSpeedMax()), riseMass);
    }
    // The labels follow the sliders, not the cell, so they also update when no cell is assigned.
    if (auto* s = _massSlider.Get()) Show(_massText, s->Value());
    if (auto* s = _riseMassSlider.Get()) Show(_riseMassText, s->Value());
    if (auto* s = _fallMassSlider.Get()) Show(_fallMassText, s->Value());
}

// Runs at the end of an edit and changes only the member; the setting waits for OnSave. Unreadable
// text keeps the previous factor.
void ControlTweak::OnSplitFactor() {
    if (auto v = ParseFiniteNumber(_splitFactorInput ? _splitFactorInput->Text() : std::string()))
        _splitFactor = static_cast<float>(*v);
}

void ControlTweak::OnSave() {
    auto store = [](GameSettings::GameSetting& setting, const engine::Ref<TextField>& field) {
        if (TextField* f = field.Get())
            if (auto v = ParseFiniteNumber(f->Text())) setting.Set(static_cast<float>(*v));
    };
    store(GameSettings::RiseSpeedMin(), _riseMinText);
    store(GameSettings::RiseSpeedMax(), _riseMaxText);
    // Slider values are already numbers, so they need no parsing step before being stored.
    if (auto* s = _riseMassSlider.Get()) GameSettings::RiseSpeedMass().Set(s->Value());
    store(GameSettings::FallSpeedMin(), _fallMinText);
    store(GameSettings::FallSpeedMax(), _fallMaxText);
    if (auto* s = _fallMassSlider.Get()) GameSettings::FallSpeedMass().Set(s->Value());
    // This comes from the member, not the field's text, so an edit that has not ended yet is not
    // saved.
    GameSettings::SplitFactor().Set(_splitFactor);
}

// Saving comes first because OnSave reads the controls of the scene that is about to be replaced.
void ControlTweak::OnBack() {
    OnSave();
    engine::SceneManager::LoadScene("prototype");
}

// Nothing is saved here, so unsaved edits are dropped and Start fills the controls from the
// settings again.
void ControlTweak::OnReload() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void ControlTweak::OnQuit() {
    engine::Application::Quit();
}

// These strings are the names by which scene data reaches the fields and by which a button can be
// bound to a method, so renaming one here means changing the scenes that use it.
HT_COMPONENT(ControlTweak) {
    t.Field("_massSlider", &ControlTweak::_massSlider)
        .Field("_riseMassSlider", &ControlTweak::_riseMassSlider)
        .Field("_fallMassSlider", &ControlTweak::_fallMassSlider)
        .Field("_massText", &ControlTweak::_massText)
        .Field("_riseMassText", &ControlTweak::_riseMassText)
        .Field("_fallMassText", &ControlTweak::_fallMassText)
        .Field("_riseMaxText", &ControlTweak::_riseMaxText)
        .Field("_riseMinText", &ControlTweak::_riseMinText)
        .Field("_fallMaxText", &ControlTweak::_fallMaxText)
        .Field("_fallMinText", &ControlTweak::_fallMinText)
        .Field("_splitFactorInput", &ControlTweak::_splitFactorInput)
        .Field("_cell", &ControlTweak::_cell)
        .Method("OnReload", &ControlTweak::OnReload)
        .Method("OnQuit", &ControlTweak::OnQuit)
        .Method("OnBack", &ControlTweak::OnBack)
        .Method("OnSave", &ControlTweak::OnSave)
        .Method("OnSplitFactor", &ControlTweak::OnSplitFactor);
}
