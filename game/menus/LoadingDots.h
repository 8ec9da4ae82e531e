#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}

// "." ".." "..." in turn on the unscaled clock, so the dots keep moving in pause and while loading.
class LoadingDots : public engine::Component {
    HT_REFLECT(LoadingDots);

public:
    void Update() override;

private:
    engine::Ref<engine::TextMesh> _dots;
    int _currentDot = 0;
    float _timeForNextDot = 0.0f;
    float _cycleTime = 0.5f;
};
