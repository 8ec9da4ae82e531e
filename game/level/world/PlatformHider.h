#pragma once
// Hides its object on the platforms it names.
#include "engine/core/GameObject.h"

class PlatformHider : public engine::Component {
public:
    bool HideForWebPlayer = false;
    bool HideForAndroid = false;
    bool HideForIOS = false;
    bool HideForWindowsPhone = false;
    void Awake() override;
};
