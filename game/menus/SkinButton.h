#pragma once
// One skin on the skin screen: the unlocked or the locked look, the price in coins or the videos
// it needs, and how many videos were watched so far. A click reports the button's SkinIndex.
// The count carries the coin or the video symbol, so a price never reads as a video count, and a
// mark (optional) tells the skin that is being worn.
#include <memory>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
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
    // Shows or hides the mark of the skin being worn.
    void SetSelected(bool selected);
    bool Selected() const { return _selected; }
    bool Locked() const { return _locked; }

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _startObj;
    engine::Ref<engine::GameObject> _lockObj;
    engine::Ref<Kestrum::UI::SpriteNumber> _count;
    engine::Ref<Kestrum::UI::SpriteNumber> _adNum;
    engine::Ref<Kestrum::UI::Touch> _button;
    engine::Ref<engine::GameObject> _selectedMark;
    std::shared_ptr<engine::Sprite> _coinSymbol;   // before a price
    std::shared_ptr<engine::Sprite> _videoSymbol;  // before a count of videos
    engine::Subscription _up;
    bool _locked = false;
    bool _selected = false;
};
