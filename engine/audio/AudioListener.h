#pragma once
// The ear of the scene and the master volume. The volume is process-wide (0..1) and is the
// mixer's master volume; it survives scene changes. The component itself has no settings:
// scenes put one on their camera.
#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
