#pragma once
// The small "+N" popup shown where points were earned: two text meshes (text and shadow)
// that drift up and to the right at one world unit per second each way while it lives.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}

class Points : public engine::Component {
    HT_REFLECT(Points);

public:
    engine::Ref<engine::TextMesh> Text;
    engine::Ref<engine::TextMesh> Shadow;

    // Both meshes show "+" followed by the decimal score.
    void SetScore(int score);

    void Update() override;

private:
    engine::Vector3 _pos;
};
