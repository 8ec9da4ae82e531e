/*
 * Awake sets a frame rate for the whole application; nothing here restores the previous one.
 */
#include "game/play/ResolutionSetter.h"

#include "engine/core/Registry.h"
#include "engine/platform/Application.h"

void ResolutionSetter::Awake() {
    engine::Application::targetFrameRate = 30;
}

HT_COMPONENT(ResolutionSetter) {
    t.Field("MaxWidth", &ResolutionSetter::MaxWidth).Field("MaxHeight", &ResolutionSetter::MaxHeight);
}
