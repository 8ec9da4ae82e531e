#pragma once
// A contact sensor of a scripted scene: reports its id when anything enters it.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AnimationTrigger : public engine::Component {
    HT_REFLECT(AnimationTrigger);

public:
    int TriggerID = 0;
    engine::Callback<int> OnTrigger;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
