#pragma once

#include "engine/core/Component.h"

// Shows an object only on the phone platform it was made for.
class MobileShowUiAdapter : public engine::Component {
public:
    enum class UsePlatform { Android = 0, Ios = 1 };
    UsePlatform platformShow = UsePlatform::Android;

    void Awake() override;
};
