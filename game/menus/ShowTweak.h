#pragma once
// The overlay of the prototype scene that opens the tuning screens: holding the back key shows
// the panel of tuning buttons (it stays open).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

class ShowTweak : public engine::Component {
    HT_REFLECT(ShowTweak);

public:
    void OnWaveSetting();
    void OnControlSetting();
    void OnReload();
    void OnQuit();

    void Update() override;

private:
    engine::Ref<engine::GameObject> _tweakings;
};
