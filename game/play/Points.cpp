/*
 * Gives both meshes the same text and drifts the popup every frame; a missing mesh is skipped.
 * Nothing here ends the popup: whoever creates it must destroy it, as ScoreCatcher does after
 * POINTS_LIFETIME.
 */
#include "game/play/Points.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"

void Points::SetScore(int score) {
    const std::string text = "+" + std::to_string(score);
    if (engine::TextMesh* t = Text.Get()) t->text = text;
    if (engine::TextMesh* s = Shadow.Get()) s->text = text;
}

void Points::Update() {
    _pos = engine::Vector3{engine::Time::deltaTime, engine::Time::deltaTime, 0.0f};
    transform()->SetPosition(transform()->position() + _pos);
}

HT_COMPONENT(Points) {
    t.Field("Text", &Points::Text).Field("Shadow", &Points::Shadow);
}
