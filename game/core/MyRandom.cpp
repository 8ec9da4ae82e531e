#include "game/core/MyRandom.h"

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

void MyRandom::Init() {
    _random.assign(static_cast<size_t>(_maxBuffer) + 1, 0.0f);
    for (int i = 0; i <= _maxBuffer; ++i) _random[static_cast<size_t>(i)] = engine::Random::value();
    _index = 0;
}

float MyRandom::Value() {
    if (_random.empty()) {
        // Reading before Init has nothing to hand out; fill the buffer now rather than crash.
        engine::Debug::LogWarning("MyRandom: Value read before Init; initializing now");
        Init();
    }
    float v = _random[static_cast<size_t>(_index)];
    _index = _index == _maxBuffer ? 0 : _index + 1;
    return v;
}
