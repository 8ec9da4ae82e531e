#pragma once
// The loadout screen: the chosen level, coins, the chosen skin, the bigger starting herd, and a
// warning when starting this level resets the running score. Its buttons only raise events; the
// main menu decides what they mean.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
namespace Kestrum::UI {
class Touch;
class SpriteNumber;
}  // namespace Kestrum::UI

class LoadoutMenu : public engine::Component {
    HT_REFLECT(LoadoutMenu);

public:
    engine::Callback<int> OnBack, OnSkin, OnGetFreeMoney, OnGo, OnNextLevel, OnPreviousLevel, OnBiggerHerd;

    void Refresh();

    void Awake() override;

private:
    void Hook();

    engine::Ref<Kestrum::UI::SpriteNumber> _money;
    engine::Ref<Kestrum::UI::Touch> _backButton, _skinButton, _goButton, _freeMoneyButton, _nextLevelButton,
        _previousLevelButton, _biggerHerdButton;
    std::vector<engine::Ref<engine::GameObject>> _skin;
    engine::Ref<engine::GameObject> _biggerHerdCheckMark;
    engine::Ref<engine::GameObject> _biggerHerdTip;
    engine::Ref<Kestrum::UI::SpriteNumber> _currentLevel;
    engine::Ref<engine::GameObject> _resetScore;
    engine::Ref<engine::TextMesh> _duration;
    std::vector<engine::Subscription> _subscriptions;
    bool _hooked = false;
};
