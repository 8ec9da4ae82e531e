/*
 * The four flags are set as reflected fields, and Awake switches the object off when the running
 * platform is Android or WebGL and that platform's flag is set. Nothing here switches it on again.
 */
#include "game/level/world/PlatformHider.h"

#include "engine/core/Registry.h"
#include "engine/platform/Application.h"

HT_COMPONENT(PlatformHider) {
    t.Field("HideForWebPlayer", &PlatformHider::HideForWebPlayer)
        .Field("HideForAndroid", &PlatformHider::HideForAndroid)
        .Field("HideForIOS", &PlatformHider::HideForIOS)
        .Field("HideForWindowsPhone", &PlatformHider::HideForWindowsPhone);
}

void PlatformHider::Awake() {
    // The other flags name platforms the game is not built for.
    const auto platform = engine::Application::platform;
    if ((platform == engine::RuntimePlatform::Android && HideForAndroid) ||
        (platform == engine::RuntimePlatform::WebGLPlayer && HideForWebPlayer))
        gameObject()->SetActive(false);
}
