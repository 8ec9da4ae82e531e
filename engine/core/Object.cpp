#include "engine/core/Object.h"

namespace engine {

namespace {
int g_nextInstanceId = 0;
}

Object::Object() : _life(std::make_shared<detail::Life>()), _instanceId(++g_nextInstanceId) {}

Object::~Object() { _life->alive = false; }

}  // namespace engine
