#pragma once
// A loaded template: a dormant object tree that Instantiate copies into the world.
#include "engine/core/Asset.h"
#include "engine/core/World.h"

namespace engine {

class GameObject;

class Prefab final : public Asset {
public:
    explicit Prefab(GameObject* root) : _root(root) {}
    ~Prefab() override { World::DestroyTemplate(_root); }
    GameObject* root() const { return _root; }

private:
    GameObject* _root;
};

// A loaded scene file: its root objects held under one dormant container.
class SceneAsset final : public Asset {
public:
    explicit SceneAsset(GameObject* container) : _container(container) {}
    ~SceneAsset() override { World::DestroyTemplate(_container); }
    GameObject* container() const { return _container; }

private:
    GameObject* _container;
};

}  // namespace engine
