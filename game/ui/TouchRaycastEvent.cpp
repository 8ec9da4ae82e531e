/*
 * Turns engine pointer callbacks into Down and Up calls on the Touch that Awake looks up on the
 * same object. IsDown changes first, even with no Touch, and an enter followed by a down calls
 * Down twice.
 */
#include "game/ui/TouchRaycastEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void TouchRaycastEvent::Awake() {
    currentTouch = GetComponent<Kestrum::UI::Touch>();
}

void TouchRaycastEvent::Press() {
    IsDown = true;
    if (auto* t = currentTouch.Get()) t->Down();
}

void TouchRaycastEvent::Release() {
    IsDown = false;
    if (auto* t = currentTouch.Get()) t->Up();
}

void TouchRaycastEvent::OnPointerDown(const engine::PointerEvent&) {
    Press();
}
void TouchRaycastEvent::OnPointerEnter(const engine::PointerEvent&) {
    Press();
}
void TouchRaycastEvent::OnPointerUp(const engine::PointerEvent&) {
    Release();
}
void TouchRaycastEvent::OnPointerExit(const engine::PointerEvent&) {
    Release();
}

HT_COMPONENT(TouchRaycastEvent) {}
