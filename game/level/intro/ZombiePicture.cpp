/*
 * Turns the herd's current shape into a template path, loads that prefab and instantiates it at
 * the anchor's position with no rotation of its own; callers must accept null, which simply means
 * the scene plays without the picture.
 */
#include "game/level/intro/ZombiePicture.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/cellengine/CellShapeList.h"
#include "game/herd/Player.h"

using namespace engine;
using Kestrum::CellEngine::CellShapeList;

GameObject* CreateZombiePicture(GameObject* anchor) {
    if (!anchor) return nullptr;
    std::string path = CellShapeList::ShapeTemplate(Player::Shape);
    // An empty path is caught here so the warning can name the shape instead of a failed load.
    if (path.empty()) {
        Debug::LogWarning("intro: the herd's shape " + std::to_string(static_cast<int>(Player::Shape)) +
                          " has no template; the scene runs without the zombie picture");
        return nullptr;
    }
    auto original = Resources::TryLoad<Prefab>(path);
    if (!original) {
        Debug::LogWarning("intro: " + original.error + "; the scene runs without the zombie picture");
        return nullptr;
    }
    return Instantiate(*original.value, anchor->transform()->position(), Quaternion::identity(),
                       anchor->transform());
}
