#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
}

namespace Kestrum::UI {

// Watches a list of cameras and tells the pinned interface objects when any of them changed
// size or shape (a window resize, a rotated phone).
class AlignManager : public engine::Component {
    HT_REFLECT(AlignManager);

public:
    enum class STATE { LIMBO = 0, READY = 1 };

    std::vector<engine::Ref<engine::Camera>> CameraList;
    static engine::Callback<> CameraChanged;

    STATE State() const { return _state; }
    void Update() override;

private:
    void Record(size_t i, engine::Camera* cam);

    int _total = 0;
    std::vector<int> _cameraWidthLastAlign;
    std::vector<int> _cameraHeightLastAlign;
    std::vector<float> _lastOrthoSize;
    std::vector<float> _lastAspect;
    STATE _state = STATE::LIMBO;
};

}  // namespace Kestrum::UI
