/*
 * Turns calls and enable, disable and destroy events into AudioDevice requests, with this
 * component's address as the key to its voices. No playback state is kept here, so isPlaying() and
 * time() ask the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

// Voices are keyed by this address, so they must stop before it becomes invalid.
AudioSource::~AudioSource() {
    AudioDevice::StopAll(this);
}

void AudioSource::Play() {
    // Having no clip is not an error: nothing restarts and no warning is logged.
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("cannot play a disabled audio source (" + name() + ")");
        return;
    }
    AudioDevice::Play(this, clip, false, 1.0f);
}

void AudioSource::Stop() {
    AudioDevice::StopAll(this);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("cannot play a disabled audio source (" + name() + ")");
        return;
    }
    AudioDevice::Play(this, std::move(oneShot), true, volumeScale);
}

bool AudioSource::isPlaying() const {
    return AudioDevice::IsPlaying(this);
}
float AudioSource::time() const {
    return AudioDevice::Position(this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}
void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    // Repeats the stop in OnDisable(); with no voices left there is nothing to silence.
    Stop();
}

HT_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume);
}

}  // namespace engine
