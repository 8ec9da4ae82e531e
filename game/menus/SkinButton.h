#pragma once
// One skin on the skin screen: the unlocked or the locked look, the price in coins or the videos
// it needs, and how many videos were watched so far. A click reports the button's SkinIndex.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}
namespace Kestrum::UI {
class Touch;
class SpriteNumber;
}  // namespace Kestrum::UI

class SkinButton : public engine::Component {
    HT_REFLECT(SkinButton);

public:
    int SkinIndex = 0;
    engine::Callback<int> OnClick;

    void SetMode(bool locked, int cost, int ads);
    bool Locked() const { return _locked; }

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _startObj;
    engine::Ref<engine::GameObject> _lockObj;
    engine::Ref<Kestrum::UI::SpriteNumber> _count;
    engine::Ref<Kestrum::UI::SpriteNumber> _adNum;
    engine::Ref<Kestrum::UI::Touch> _button;
    engine::Subscription _up;
    bool _locked = false;
};
