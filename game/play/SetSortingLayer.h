#pragma once

#include <string>

#include "engine/core/Component.h"

// Puts the mesh renderer on the same object into a sorting layer and order.
class SetSortingLayer : public engine::Component {
public:
    std::string SortingLayerName = "Default";
    int SortingOrder = 0;

    void Set();
    void Awake() override { Set(); }
};
