/*
 * Turns the object a little each frame, scaled by frame time so the rate holds at any frame rate.
 */
#include "game/level/hazards/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

using namespace engine;

HT_COMPONENT(Rotator) {
    t.Field("Speed", &Rotator::Speed);
}

void Rotator::Update() {
    transform()->Rotate(Speed * Time::deltaTime, Space::Self);
}
