#pragma once
// The herd's zombie as a plain picture inside a scripted scene: a copy of the player's shape
// template placed on (and parented to) `anchor`.
namespace engine {
class GameObject;
}

// Null when there is no anchor or the shape's template cannot be loaded (the reason is logged).
engine::GameObject* CreateZombiePicture(engine::GameObject* anchor);
