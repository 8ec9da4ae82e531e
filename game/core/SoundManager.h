#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace Kestrum::Core {

// The scene's sound player: plays short effects by clip number from a pool of sources used in
// turn, and owns the persisted sound switch. Game code reaches it only through the static calls.
class SoundManager : public engine::Component {
    HT_REFLECT(SoundManager);

public:
    static inline const char* SOUND_STATUS = "KESTRUM_SOUND";
    static inline const char* MUSIC_STATUS = "KESTRUM_MUSIC";

    // Plays `clip` on the current scene's sound player; dropped when there is none or the number is
    // not in its list. With skipIfStillPlaying, a repeat of the clip the last source still plays is skipped.
    static void PlaySound(int clip, bool skipIfStillPlaying);
    // Stops every pool source that is playing `clip`.
    static void StopSound(int clip);

    static bool IsSoundOn();
    static void SetSound(bool on);
    static bool ToggleSound();
    static bool IsMusicOn();
    static void SetMusic(bool on);

    // The live sound player of the current scene, or null.
    static SoundManager* Instance();

    int ClipCount() const { return static_cast<int>(_clips.size()); }
    int PoolSize() const { return static_cast<int>(_source.size()); }
    int CurrentSource() const { return _currentSource; }
    engine::AudioSource* Source(int index) const;
    // For scenes set up in code (tests, tools): the clip list before the start-up.
    void SetClips(std::vector<std::shared_ptr<engine::AudioClip>> clips);
    const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const { return _clips; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Play(int clip, bool skipIfStillPlaying);
    void Stop(int clip);

    static engine::Ref<SoundManager> _instance;
    std::vector<std::shared_ptr<engine::AudioClip>> _clips;
    std::vector<engine::Ref<engine::AudioSource>> _source;
    int _currentSource = 0;
};

}  // namespace Kestrum::Core
