#pragma once
// Pointer events on objects with 3D volumes: OnPointerEnter/Down/Up/Exit for the mouse
// (pointer -1) and every finger. A pointer exists while it is pressed: it enters the object
// under it when pressed and whenever it slides onto another one, leaves when it slides off
// or is released, and its release goes (as OnPointerUp) to the object it was pressed on.
// The object under a pointer is found by a ray from the front-most camera (highest depth)
// whose viewport holds the point and whose culling mask sees a volume there.
// They are a system of their own in the frame order, right after input.
namespace engine {

class EngineSystem;
EngineSystem& PointerEventsSystem();

}  // namespace engine
