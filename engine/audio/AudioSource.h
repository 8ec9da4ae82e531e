#pragma once
// Plays clips. Play() (re)starts `clip` from the beginning,
// PlayOneShot() layers a clip on top without touching the main one, Stop() silences both,
// isPlaying() is true while any of them sounds. `mute` keeps playing silently; `volume`,
// `mute` and `loop` may change while playing (they apply at the end of the frame).
// With playOnAwake the clip starts whenever the source becomes enabled; disabling stops it.
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
public:
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;  // 0..1

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    bool isPlaying() const;
    // Seconds into the main clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace engine
