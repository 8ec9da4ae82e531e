#pragma once

#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/language/Texts.h"

namespace engine {
class Font;
class GameObject;
class TextMesh;
}  // namespace engine
class SoundToggle;
namespace Kestrum::UI {
class MeshNumber;
class SpriteNumber;
class Touch;
}  // namespace Kestrum::UI

namespace Kestrum::Animation {

// The review scene's conductor: every animation identifier playing in a grid with its name,
// a skin switch for the zombie sets, effects on demand, two counters that count up and one
// text of the table in each of the ten languages.
// Keys: K next skin, E every effect, L next language; the buttons do the same.
class AnimationGallery : public engine::Component {
    HT_REFLECT(AnimationGallery);

public:
    static constexpr int BUTTON_SKIN = 1;
    static constexpr int BUTTON_EFFECTS = 2;
    static constexpr int BUTTON_SOUND = 3;

    int Skin() const { return _skin; }
    int CellCount() const { return static_cast<int>(_cells.size()); }

    void NextSkin();
    void FireEffects();

    void Start() override;
    void Update() override;

private:
    void Build();
    void Clear();
    void ShowLanguageSamples();
    void OnButton(int id);

    int _columns = 12;
    engine::Vector2 _cellSize{0.8f, 0.6f};
    engine::Vector3 _origin{-4.4f, 2.1f, 0.0f};  // the first cell's foot point
    float _spriteScale = 0.35f;
    float _labelSize = 0.012f;
    std::shared_ptr<engine::Font> _labelFont;
    std::vector<engine::Ref<UI::Touch>> _buttons;
    engine::Ref<SoundToggle> _soundToggle;
    engine::Ref<UI::SpriteNumber> _spriteNumber;
    engine::Ref<UI::MeshNumber> _meshNumber;
    engine::Ref<engine::GameObject> _skinLabel;
    // One label per language, in language order, each showing _languageSample in its language
    // with the size and font slot the table gives it there.
    std::vector<engine::Ref<engine::TextMesh>> _languageLabels;
    Language::Texts::TEXTS _languageSample = Language::Texts::TEXTS::LANGUAGE;
    std::vector<engine::Vector3> _effectPoints;
    float _countInterval = 0.25f;
    float _fireEffectsAt = -1.0f;  // seconds after the start, for unattended review runs; < 0 never

    int _skin = 0;
    int _count = 0;
    float _nextCount = 0.0f;
    bool _rebuild = false;
    engine::Ref<engine::GameObject> _loader;
    std::vector<engine::Ref<engine::GameObject>> _cells;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Kestrum::Animation
