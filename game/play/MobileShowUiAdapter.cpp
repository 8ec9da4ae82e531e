/*
 * Switches the whole object off on waking when it is marked for Ios; an object marked for Android
 * is left as it is.
 */
#include "game/play/MobileShowUiAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void MobileShowUiAdapter::Awake() {
    if (platformShow == UsePlatform::Ios) gameObject()->SetActive(false);
}

HT_ENUM(MobileShowUiAdapter::UsePlatform, {"Android", MobileShowUiAdapter::UsePlatform::Android},
        {"Ios", MobileShowUiAdapter::UsePlatform::Ios});

HT_COMPONENT(MobileShowUiAdapter) {
    t.Field("platformShow", &MobileShowUiAdapter::platformShow);
}
