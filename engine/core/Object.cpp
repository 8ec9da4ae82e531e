/*
 * Numbers objects from 1 upwards and creates their life tokens on demand.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId) {}

Object::~Object() {
    MarkDestroyed();
}

const std::shared_ptr<detail::Life>& Object::LifeToken() const {
    if (!_life) {
        _life = std::make_shared<detail::Life>();
        // A token first requested after destruction must start out dead.
        _life->alive = _alive;
    }
    return _life;
}

}  // namespace engine
