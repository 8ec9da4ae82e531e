#pragma once
// A developer's stand for the ad flow on the desktop (scene "adpreview"): pauses the scene the
// way the level does, plays a rewarded video a moment after start and shows what came back.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}

class AdPreview : public engine::Component {
    HT_REFLECT(AdPreview);

public:
    // Seconds of unscaled time before the video starts.
    float Delay = 0.5f;
    // Shows the last answer and the counters; optional.
    engine::Ref<engine::TextMesh> Status;

    void Start() override;

private:
    void Show(const char* answer);

    engine::Subscription _pause;
    engine::Subscription _resume;
};
