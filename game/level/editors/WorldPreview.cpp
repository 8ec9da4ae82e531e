/*
 * Starts the background scroller from its own initialised callback and flips the shared
 * EnvironmentSettings::Speed between two values on Space.
 */
#include "game/level/editors/WorldPreview.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "game/level/world/BackgroundScroller.h"
#include "game/level/world/EnvironmentSettings.h"

using namespace engine;

HT_COMPONENT(WorldPreview) {
    t.Field("_scroller", &WorldPreview::_scroller)
        .Field("_speed", &WorldPreview::_speed)
        .Field("_boostSpeed", &WorldPreview::_boostSpeed);
}

void WorldPreview::Start() {
    BackgroundScroller* scroller = _scroller.Get();
    if (!scroller) return;
    Ref<BackgroundScroller> ref = scroller;
    // Attached before Init so that a notification raised during Init is not missed. The handler
    // tests its Ref before using it.
    _initialized = scroller->OnInitialized.Attach([ref] {
        if (ref) ref->Go();
    });
    scroller->Init();
    EnvironmentSettings::Speed = _speed;
}

void WorldPreview::Update() {
    if (Input::GetKeyDown(KeyCode::Space))
        EnvironmentSettings::Speed = EnvironmentSettings::Speed == _boostSpeed ? _speed : _boostSpeed;
}
