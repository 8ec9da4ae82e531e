#pragma once
// Drives the scrolling world on its own, without the level controller: the preview scene uses
// it to show the island moving. Space toggles the boost speed.
#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

class BackgroundScroller;

class WorldPreview : public engine::Component {
    HT_REFLECT(WorldPreview);

public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<BackgroundScroller> _scroller;
    float _speed = 1.0f;
    float _boostSpeed = 2.0f;
    engine::Subscription _initialized;
};
