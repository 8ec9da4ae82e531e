/*
 * Links a component to its GameObject: lookups are forwarded to the owner, with null, an empty
 * string or false returned while there is none. The enabled flag is kept here, and a real change
 * to it is passed to World when an owner exists.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const {
    return _gameObject ? _gameObject->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because a reference is returned and must outlive the call.
    static const std::string none;
    return _gameObject ? _gameObject->name : none;
}

const std::string& Component::tag() const {
    static const std::string none;
    return _gameObject ? _gameObject->tag : none;
}

bool Component::CompareTag(const std::string& t) const {
    return _gameObject && _gameObject->tag == t;
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_gameObject) World::OnEnabledChanged(this);
}

bool Component::IsDestroying() const {
    return _pendingDestroy || !IsAlive() || (_gameObject && _gameObject->IsDestroying());
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Component::SendMessage(const std::string& method, const std::string& argument) const {
    if (_gameObject) _gameObject->SendMessage(method, argument);
}

}  // namespace engine
