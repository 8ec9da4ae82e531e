#pragma once

#include "engine/core/Component.h"

// Runs the game at 30 frames per second.
class ResolutionSetter : public engine::Component {
public:
    int MaxWidth = 960;
    int MaxHeight = 540;

    void Awake() override;
};
