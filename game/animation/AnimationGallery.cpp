/*
 * Builds a grid of looping animations under this object and tears it down and rebuilds it whenever
 * the skin changes. Start hooks up the buttons and makes the first grid; after that Update drives
 * everything from keys and timers. A skin change spans frames: NextSkin queues the old objects for
 * destruction and sets _rebuild, and Update calls Build once the _loader reference has gone empty.
 * Buttons and keys end in the same methods, so both follow that order.
 */
#include "game/animation/AnimationGallery.h"

#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/animation/EffectManager.h"
#include "game/animation/SkinAnimationSets.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/animation/SpriteAnimator.h"
#include "game/core/SoundToggle.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"
#include "game/ui/MeshNumber.h"
#include "game/ui/SpriteNumber.h"
#include "game/ui/Touch.h"

namespace Kestrum::Animation {

void AnimationGallery::Start() {
    for (auto& ref : _buttons)
        if (UI::Touch* t = ref.Get())
            _subscriptions.push_back(t->OnUp.Attach([this](int id) { OnButton(id); }));
    Build();
    ShowLanguageSamples();
}

// Position i in _languageLabels is taken as the language number, so the order of the list matters.
// Empty references and numbers the table does not accept are skipped. This runs once from Start,
// so a later language switch does not pass through here.
void AnimationGallery::ShowLanguageSamples() {
    using Language::Texts;
    using Language::TextTable;
    // The scene's font list, when it brings one, resolves the table's font slots.
    const Texts* texts = engine::FindObjectOfType<Texts>();
    for (size_t i = 0; i < _languageLabels.size(); ++i) {
        engine::TextMesh* mesh = _languageLabels[i].Get();
        const auto language = static_cast<Texts::LANGUAGE>(i);
        if (!mesh || !TextTable::IsValid(language)) continue;
        mesh->text = TextTable::Text(_languageSample, language);
        mesh->characterSize = TextTable::Size(_languageSample, language);
        // The slot depends on how large the text appears, so the em size is multiplied by the
        // label's world scale. The character size is assigned first so that the measurement
        // follows the table's size.
        const float em = mesh->emSize() * mesh->transform()->lossyScale().y;
        const int slot = Texts::ReadableFontSlot(TextTable::Font(_languageSample, language), em);
        // Without a Texts object, or when the slot is negative, past the list or empty, the label
        // keeps the font it already has.
        if (texts && slot >= 0 && slot < static_cast<int>(texts->Fonts.size()) &&
            texts->Fonts[static_cast<size_t>(slot)])
            mesh->font = texts->Fonts[static_cast<size_t>(slot)];
    }
}

// Ids other than the three constants are ignored, as is the sound button when no toggle is
// assigned.
void AnimationGallery::OnButton(int id) {
    if (id == BUTTON_SKIN)
        NextSkin();
    else if (id == BUTTON_EFFECTS)
        FireEffects();
    else if (id == BUTTON_SOUND)
        if (SoundToggle* s = _soundToggle.Get()) s->Toggle();
}

// The skin after SKIN_COUNT - 1 is 0. Calling this again before the rebuild just moves _skin on;
// the single Build that follows uses the last value.
void AnimationGallery::NextSkin() {
    _skin = (_skin + 1) % SkinAnimationSets::SKIN_COUNT;
    // The loader and the animators load once; a new skin needs new ones, made once the old
    // loader is gone.
    Clear();
    _rebuild = true;
}

void AnimationGallery::FireEffects() {
    for (int k = 0; k < static_cast<int>(EffectManager::EFFECT::TOTAL); ++k) {
        // Effects without a configured point are spread along x by their own index: effect 0 at
        // -3, effect 1 at -1.5, effect 2 at 0.
        engine::Vector3 p = k < static_cast<int>(_effectPoints.size())
                                ? _effectPoints[static_cast<size_t>(k)]
                                : engine::Vector3{-3.0f + 1.5f * k, 0.0f, 0.0f};
        EffectManager::RequestSpawn(static_cast<EffectManager::EFFECT>(k), p, nullptr);
    }
}

// _loader is deliberately not reset here, because Update watches it to learn when the destruction
// has really happened. _cells is emptied at once, so CellCount reports 0 until the next Build.
void AnimationGallery::Clear() {
    if (engine::GameObject* l = _loader.Get()) engine::Destroy(l);
    for (auto& c : _cells)
        if (engine::GameObject* g = c.Get()) engine::Destroy(g);
    _cells.clear();
}

void AnimationGallery::Build() {
    // The skin override comes before the loader is created and Load runs, so that the sets are
    // loaded for _skin. Moving it later would leave the cells with the previous choice.
    SpriteAnimationManager::OverrideWithSkin(_skin);
    engine::GameObject* loader = engine::GameObject::Create("AnimationLoader");
    loader->transform()->SetParent(transform(), false);
    loader->AddComponent<SpriteAnimationManager>();
    _loader = loader;
    SpriteAnimationManager::Load();

    const int total = static_cast<int>(ANIMATION_ID::TOTAL);
    // A column count of zero or less becomes 1, since the position below divides by it.
    const int columns = _columns > 0 ? _columns : 1;
    for (int i = 0; i < total; ++i) {
        const ANIMATION_ID id = static_cast<ANIMATION_ID>(i);
        engine::GameObject* cell = engine::GameObject::Create(AnimationIdName(id));
        cell->transform()->SetParent(transform(), false);
        // Cells fill left to right, then downwards. With 12 columns, cells of 0.8 by 0.6 and the
        // origin at (-4.4, 2.1), cell 14 is in column 2 of row 1, at (-2.8, 1.5).
        cell->transform()->SetLocalPosition(
            _origin + engine::Vector3{static_cast<float>(i % columns) * _cellSize.x,
                                      -static_cast<float>(i / columns) * _cellSize.y, 0.0f});

        engine::GameObject* figure = engine::GameObject::Create("Figure");
        figure->transform()->SetParent(cell->transform(), false);
        figure->transform()->SetLocalScale({_spriteScale, _spriteScale, 1.0f});
        auto* r = figure->AddComponent<engine::SpriteRenderer>();
        r->sortingLayerName = "Characters";
        figure->SetActive(false);  // its settings first, then its start-up
        auto* animator = figure->AddComponent<SpriteAnimator>();
        animator->Animations = {id};
        animator->AutoPlay = true;
        animator->AutoLoop = true;
        figure->SetActive(true);

        engine::GameObject* label = engine::GameObject::Create("Label");
        label->transform()->SetParent(cell->transform(), false);
        label->transform()->SetLocalPosition({0.0f, -0.03f, 0.0f});
        // Names stay readable where a tall figure of the row below reaches up into them.
        label->AddComponent<engine::MeshRenderer>()->sortingLayerName = "UI";
        auto* text = label->AddComponent<engine::TextMesh>();
        std::string name = AnimationIdName(id);
        if (name.size() > 12) {
            // Long names go on two lines, broken at the underscore nearest the middle.
            size_t best = std::string::npos;
            // The casts to int keep the distances signed; unsigned subtraction would wrap for an
            // underscore left of the middle. "ABCD_EFGH_IJKLM" has 15 characters and its middle at
            // 7, so the underscore at 9 beats the one at 4 and the lines are "ABCD_EFGH" and
            // "IJKLM". On a tie the earlier one stays, and a name without underscores is left on
            // one line.
            for (size_t p = name.find('_'); p != std::string::npos; p = name.find('_', p + 1))
                if (best == std::string::npos ||
                    std::abs(int(p) - int(name.size() / 2)) < std::abs(int(best) - int(name.size() / 2)))
                    best = p;
            if (best != std::string::npos) name[best] = '\n';
        }
        text->text = name;
        text->font = _labelFont;
        text->characterSize = _labelSize;
        text->fontSize = 48;
        text->anchor = engine::TextAnchor::UpperCenter;
        text->alignment = engine::TextAlignment::Center;
        text->color = engine::Color{0.1f, 0.1f, 0.12f, 1.0f};
        _cells.emplace_back(cell);
    }
    // Written at each Build, so the number shown belongs to the grid on screen; a missing label or
    // text component is tolerated.
    if (engine::GameObject* l = _skinLabel.Get())
        if (auto* t = l->GetComponent<engine::TextMesh>())
            t->text = "Skin " + std::to_string(_skin) + "   K: next skin   E: effects   L: language";
}

// The rebuild check precedes the keys, so a press of K is answered by a Build in a later frame at
// the earliest.
void AnimationGallery::Update() {
    // The old loader must be gone first: its destruction resets the shared loader state.
    if (_rebuild && !_loader) {
        _rebuild = false;
        Build();
    }
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::K)) NextSkin();
    if (Input::GetKeyDown(KeyCode::E)) FireEffects();
    if (Input::GetKeyDown(KeyCode::L)) {
        using Kestrum::Language::Texts;
        // Adding 1 modulo TOTAL takes the last language back to the first.
        const int next =
            (static_cast<int>(Texts::CurrentLanguage()) + 1) % static_cast<int>(Texts::LANGUAGE::TOTAL);
        Texts::SetCurrentLanguage(static_cast<Texts::LANGUAGE>(next));
    }
    if (_fireEffectsAt >= 0.0f && engine::Time::timeSinceLevelLoad >= _fireEffectsAt) {
        // A negative time means off, so this makes the timed firing happen once.
        _fireEffectsAt = -1.0f;
        FireEffects();
    }
    if (engine::Time::timeSinceLevelLoad >= _nextCount) {
        // The next step is timed from now, not from the moment it was due, so a slow frame gives
        // one step and no burst to catch up. With an interval of 0.25, a step taken at 0.30 puts
        // the next at 0.55.
        _nextCount = engine::Time::timeSinceLevelLoad + _countInterval;
        ++_count;
        if (UI::SpriteNumber* n = _spriteNumber.Get()) n->SetNumber(_count);
        // The factor makes this counter run through larger numbers: on the third step the sprites
        // show 3 and the mesh 21.
        if (UI::MeshNumber* n = _meshNumber.Get()) n->SetNumber(_count * 7);
    }
}

// Only settings and scene references are registered. The counter, the rebuild flag, the loader and
// the cells are running state made afresh by Start and Update, while _skin is listed so that a
// scene can choose the first skin.
HT_COMPONENT(AnimationGallery) {
    t.Field("_columns", &AnimationGallery::_columns)
        .Field("_cellSize", &AnimationGallery::_cellSize)
        .Field("_origin", &AnimationGallery::_origin)
        .Field("_spriteScale", &AnimationGallery::_spriteScale)
        .Field("_labelSize", &AnimationGallery::_labelSize)
        .Field("_labelFont", &AnimationGallery::_labelFont)
        .Field("_buttons", &AnimationGallery::_buttons)
        .Field("_soundToggle", &AnimationGallery::_soundToggle)
        .Field("_spriteNumber", &AnimationGallery::_spriteNumber)
        .Field("_meshNumber", &AnimationGallery::_meshNumber)
        .Field("_skinLabel", &AnimationGallery::_skinLabel)
        .Field("_languageLabels", &AnimationGallery::_languageLabels)
        .Field("_languageSample", &AnimationGallery::_languageSample)
        .Field("_effectPoints", &AnimationGallery::_effectPoints)
        .Field("_countInterval", &AnimationGallery::_countInterval)
        .Field("_fireEffectsAt", &AnimationGallery::_fireEffectsAt)
        .Field("_skin", &AnimationGallery::_skin);
}

}  // namespace Kestrum::Animation
