#pragma once
// A gun pirate's bullet: flies at a fixed speed in its own axes and dies after its life time.
// A frame of half a second or more (a hitch, a pause) moves it not at all, so it never
// tunnels through the herd.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class Bullet : public engine::Component {
    HT_REFLECT(Bullet);

public:
    static constexpr float LONGEST_MOVING_FRAME = 0.5f;

    float TimeToDie() const { return _timeToDie; }

    void Start() override;
    void Update() override;

private:
    engine::Vector3 _speed;
    float _lifeTime = 10.0f;
    float _timeToDie = 0.0f;
};
