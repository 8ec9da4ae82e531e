/*
 * Plays sounds by clip number through a pool of audio sources and keeps the sound and music
 * switches in PlayerPrefs. PlaySound and StopSound reach the current player through _instance,
 * which Awake sets and OnDestroy clears, and do nothing when there is none; the switch calls need
 * no player. Awake adds one source per clip, so the clip list has to be in place before it runs.
 * Play then takes the sources in turn, while Stop searches the whole pool.
 */
#include "game/core/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"

namespace Kestrum::Core {

engine::Ref<SoundManager> SoundManager::_instance;

SoundManager* SoundManager::Instance() {
    SoundManager* s = _instance.Get();
    // A player already being destroyed counts as none, so no sound starts on it.
    return (s && !s->IsDestroying()) ? s : nullptr;
}

void SoundManager::PlaySound(int clip, bool skipIfStillPlaying) {
    if (SoundManager* s = Instance()) s->Play(clip, skipIfStillPlaying);
}

void SoundManager::StopSound(int clip) {
    if (SoundManager* s = Instance()) s->Stop(clip);
}

bool SoundManager::IsSoundOn() {
    // A missing entry reads as 1, so sound is on until it is switched off.
    return engine::PlayerPrefs::GetInt(SOUND_STATUS, 1) == 1;
}

void SoundManager::SetSound(bool on) {
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    engine::PlayerPrefs::SetInt(SOUND_STATUS, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

bool SoundManager::ToggleSound() {
    bool on = !IsSoundOn();
    SetSound(on);
    return on;
}

bool SoundManager::IsMusicOn() {
    return engine::PlayerPrefs::GetInt(MUSIC_STATUS, 1) == 1;
}

void SoundManager::SetMusic(bool on) {
    engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
    engine::PlayerPrefs::SetInt(MUSIC_STATUS, on ? 1 : 0);
    engine::PlayerPrefs::Save();
}

void SoundManager::SetClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) {
    _clips = std::move(clips);
}

engine::AudioSource* SoundManager::Source(int index) const {
    if (index < 0 || index >= static_cast<int>(_source.size())) return nullptr;
    return _source[static_cast<size_t>(index)].Get();
}

void SoundManager::Awake() {
    _instance = this;
    // The master volume follows the stored switch in every scene, and the value is written back.
    SetSound(IsSoundOn());
    _source.clear();
    for (size_t i = 0; i < _clips.size(); ++i) {
        auto* src = gameObject()->AddComponent<engine::AudioSource>();
        src->playOnAwake = false;
        _source.emplace_back(src);
    }
    _currentSource = 0;
}

void SoundManager::OnDestroy() {
    // Only the current player clears the reference: a newer scene's player may already own it.
    if (_instance.Get() == this) _instance = nullptr;
}

void SoundManager::Play(int clip, bool skipIfStillPlaying) {
    // Both upper bounds are needed: SetClips after Awake can make the clip list longer than the
    // pool, which is not rebuilt.
    if (clip < 0 || clip >= static_cast<int>(_clips.size()) || clip >= static_cast<int>(_source.size()))
        return;
    const auto& audio = _clips[static_cast<size_t>(clip)];
    // A hole in the scene's clip list has nothing to play; it must not cut off a sounding source.
    if (!audio) return;
    if (skipIfStillPlaying && _currentSource > 0) {
        engine::AudioSource* last = Source(_currentSource - 1);
        if (last && last->clip == audio && last->isPlaying()) return;
    }
    if (engine::AudioSource* src = Source(_currentSource)) {
        src->clip = audio;
        src->Play();
    }
    // Moves on even when the source was gone, so one lost source does not block the rest; a pool
    // of 3 goes 0, 1, 2, 0.
    ++_currentSource;
    if (_currentSource >= static_cast<int>(_source.size())) _currentSource = 0;
}

void SoundManager::Stop(int clip) {
    if (clip < 0 || clip >= static_cast<int>(_clips.size())) return;
    const auto& audio = _clips[static_cast<size_t>(clip)];
    if (!audio) return;
    // The same clip can sound on several sources at once, so the loop goes on after the first
    // match.
    for (auto& ref : _source) {
        engine::AudioSource* src = ref.Get();
        if (src && src->clip == audio && src->isPlaying()) src->Stop();
    }
}

HT_COMPONENT(SoundManager) {
    t.Field("_clips", &SoundManager::_clips);
}

}  // namespace Kestrum::Core
