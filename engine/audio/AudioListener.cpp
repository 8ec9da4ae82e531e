/*
 * Keeps the process-wide master volume and hands each change to the mixer.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
float g_volume = 1.0f;
}

void AudioListener::SetVolume(float v) {
    // NaN and infinity become silence; std::clamp alone would pass NaN on.
    g_volume = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    AudioDevice::ApplyMasterVolume(g_volume);
}

float AudioListener::volume() {
    return g_volume;
}

HT_COMPONENT(AudioListener) {}

}  // namespace engine
