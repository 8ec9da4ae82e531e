/*
 * Awake copies both fields to the renderer once; code that changes them later must call Set again.
 * Without a mesh renderer nothing happens.
 */
#include "game/play/SetSortingLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshRenderer.h"

void SetSortingLayer::Set() {
    if (auto* r = GetComponent<engine::MeshRenderer>()) {
        r->sortingLayerName = SortingLayerName;
        r->sortingOrder = SortingOrder;
    }
}

HT_COMPONENT(SetSortingLayer) {
    t.Field("SortingLayerName", &SetSortingLayer::SortingLayerName)
        .Field("SortingOrder", &SetSortingLayer::SortingOrder);
}
