/*
 * Plays the clips of audio sources on a fixed set of voices, where voice i is mixer channel i.
 * Play opens the device on first use and claims a voice; Advance, at the start of a frame, moves
 * positions on and frees finished voices; Sync, at its end, carries changed volume and loop
 * settings to the mixer. Without a real sound device the same voices run on frame time alone, so
 * IsPlaying and Position still answer. All of this shares the one State behind S(), whose
 * generation number tells clips when their decoded chunks are out of date.
 */
#include "engine/audio/AudioDevice.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

// One playing sound. The clip is held by shared pointer and so outlives its playback, but the
// owner is a plain pointer that Sync and Loudness read through: its voices must be stopped before
// it is destroyed.
struct Voice {
    const AudioSource* owner = nullptr;  // null: the voice is free
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    bool oneShot = false;
    bool loop = false;
    bool mixerLooping = false;  // the mixer repeats it by itself
    float scale = 1;
    // Rises with each Play, so the smallest value is the oldest sound.
    uint64_t order = 0;
    // -1 is no possible mixer volume, so it differs from the first one computed.
    int appliedVolume = -1;
};

struct State {
    AudioBackend backend = AudioBackend::CLOSED;
    std::string driver;
    // Not the same as a MIXER backend: with the dummy driver the mixer is open while the backend
    // stays SILENT.
    bool mixerOpen = false;
    bool hintForced = false;
    int generation = 0;
    std::array<Voice, AudioDevice::CHANNELS> voices;
    uint64_t nextOrder = 1;
    bool paused = false;
};
// Allocated once and never deleted, so the state remains usable while other statics are being
// destroyed at exit.
State& S() {
    static State* s = new State;
    return *s;
}

bool Mixing() {
    return S().backend == AudioBackend::MIXER;
}

// Gives 0 to 1, as Play has already clamped scale. The finite test is needed because clamp would
// let a NaN through. The voice must have an owner.
float Loudness(const Voice& v) {
    const AudioSource* o = v.owner;
    if (o->mute) return 0;
    return std::clamp(std::isfinite(o->volume) ? o->volume : 0.0f, 0.0f, 1.0f) * v.scale;
}

// With the mixer's maximum of 128, a volume of 0.5 and a scale of 0.5 give 32.
int MixerVolume(const Voice& v) {
    return static_cast<int>(std::lround(Loudness(v) * MIX_MAX_VOLUME));
}

// The channel is halted before the voice is cleared, since clearing may drop the last reference to
// the clip whose chunk is playing.
void Free(int i) {
    auto& v = S().voices[i];
    if (v.owner && Mixing()) Mix_HaltChannel(i);
    v = Voice{};
}

// The sound library's drivers print their own diagnostics on machines without a sound card;
// our one-line warning says it all, so their stderr output is held back while probing.
class QuietStderr {
public:
    QuietStderr() {
        // Text buffered so far must still reach the real stderr, so it is flushed before the
        // switch; the destructor flushes again before switching back, which discards what was
        // written in between.
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (_saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (_saved >= 0) {
            dup2(_saved, STDERR_FILENO);
            close(_saved);
        }
    }

private:
    int _saved = -1;
};

Result<> OpenMixer() {
    // Declared first so that stderr is restored on every return path, before the caller logs its
    // warning.
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return Result<>::Failure(SDL_GetError());
    if (Mix_OpenAudio(AudioDevice::FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Copied before shutting down, which may change the mixer's error text. The shutdown
        // matters for the second attempt in Open: SDL picks a driver only when the audio subsystem
        // starts afresh.
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return Result<>::Failure(why);
    }
    return Result<>::Success();
}

class AudioPhase final : public EngineSystem {
public:
    const char* Name() const override { return "audio"; }
    void BeginFrame() override {
        if (S().backend != AudioBackend::CLOSED)
            AudioDevice::Advance(Time::unscaledDeltaTime, Engine::ApplicationPaused());
    }
    void EndFrame() override { AudioDevice::Sync(); }
    // Returns to the state before the first Open. Dropping the forced hint lets the next Open try
    // the real driver again.
    void Reset() override {
        AudioDevice::Close();
        auto& s = S();
        if (s.hintForced) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        s.hintForced = false;
        s.paused = false;
        AudioListener::SetVolume(1.0f);
    }
};

}  // namespace

EngineSystem& AudioSystem() {
    static AudioPhase system;
    return system;
}

AudioBackend AudioDevice::Open() {
    auto& s = S();
    if (s.backend != AudioBackend::CLOSED) return s.backend;
    // Set before anything can fail, so every early return leaves a usable silent backend and later
    // Play calls do not probe the device again.
    s.backend = AudioBackend::SILENT;
    if (Platform::Options().headless) return s.backend;
    if (auto opened = OpenMixer(); !opened) {
        Debug::LogWarning("no sound device (" + opened.error + "); the game carries on without sound");
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        s.hintForced = true;
        if (auto silent = OpenMixer(); !silent) {
            Debug::LogWarning("the silent sound driver does not open either (" + silent.error + ")");
            return s.backend;
        }
    }
    s.mixerOpen = true;
    ++s.generation;
    Mix_AllocateChannels(CHANNELS);
    const char* d = SDL_GetCurrentAudioDriver();
    s.driver = d ? d : "";
    // The dummy driver opens like a real one but is never heard, so voices are then timed by
    // Advance and not by the mixer.
    if (s.driver != "dummy") {
        s.backend = AudioBackend::MIXER;
        if (!(Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG))
            Debug::LogWarning(std::string("Ogg Vorbis sounds cannot be decoded: ") + Mix_GetError());
    }
    // The volume may have been set before the mixer was open.
    ApplyMasterVolume(AudioListener::volume());
    if (s.paused && Mixing()) Mix_Pause(-1);
    return s.backend;
}

AudioBackend AudioDevice::backend() {
    return S().backend;
}
std::string AudioDevice::driver() {
    return S().driver;
}

int AudioDevice::channelCount() {
    auto& s = S();
    // An argument of -1 asks for the channel count without changing it.
    if (s.mixerOpen) return Mix_AllocateChannels(-1);
    return s.backend == AudioBackend::CLOSED ? 0 : CHANNELS;
}

int AudioDevice::activeVoices() {
    int n = 0;
    for (auto& v : S().voices) n += v.owner != nullptr;
    return n;
}

// Voices are freed while the backend still says MIXER, because Free halts channels only then. The
// hint and the pause flag are left alone; AudioPhase's Reset clears those.
void AudioDevice::Close() {
    auto& s = S();
    for (int i = 0; i < CHANNELS; ++i) Free(i);
    if (s.mixerOpen) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.mixerOpen = false;
    s.backend = AudioBackend::CLOSED;
    s.driver.clear();
    ++s.generation;  // chunks made for the old device are remade on next use
}

// Starts a clip, on the mixer or as a silent voice. A main sound reuses the slot of the owner's
// previous one; a one-shot leaves the owner's other voices running unless all are busy.
void AudioDevice::Play(const AudioSource* owner, std::shared_ptr<AudioClip> clip, bool oneShot,
                       float volumeScale) {
    if (!owner || !clip) return;
    Open();
    auto& s = S();
    int slot = -1;
    if (!oneShot) {
        // A source has one main voice: playing again restarts it.
        for (int i = 0; i < CHANNELS; ++i)
            if (s.voices[i].owner == owner && !s.voices[i].oneShot) {
                Free(i);
                if (slot < 0) slot = i;
            }
    }
    // A channel that ended since the last Advance counts as free too, but not a looping voice,
    // which Advance may start again.
    for (int i = 0; i < CHANNELS && slot < 0; ++i)
        if (!s.voices[i].owner || (Mixing() && !Mix_Playing(i) && !s.voices[i].loop)) slot = i;
    if (slot < 0) {
        // All busy: cut off the oldest sound, sparing looping ones (music) while others exist.
        for (bool spareLoops : {true, false}) {
            for (int i = 0; i < CHANNELS; ++i) {
                const Voice& v = s.voices[i];
                if (spareLoops && v.loop) continue;
                // If voices of order 5 (looping), 7 and 9 were the candidates, the first pass
                // would pick 7. The second pass runs only when every voice loops.
                if (slot < 0 || v.order < s.voices[slot].order) slot = i;
            }
            if (slot >= 0) break;
        }
    }
    Free(slot);
    Voice& v = s.voices[slot];
    v.owner = owner;
    v.clip = std::move(clip);
    v.oneShot = oneShot;
    // One-shots play once even if the owner is set to loop.
    v.loop = !oneShot && owner->loop;
    v.scale = std::clamp(std::isfinite(volumeScale) ? volumeScale : 0.0f, 0.0f, 1.0f);
    v.order = s.nextOrder++;
    if (!Mixing()) return;
    Mix_Chunk* chunk = v.clip->MixerChunk(s.generation);
    if (!chunk) {
        v = Voice{};
        return;
    }
    // Set before the start, so the first samples already have the right volume.
    v.appliedVolume = MixerVolume(v);
    Mix_Volume(slot, v.appliedVolume);
    if (Mix_PlayChannel(slot, chunk, v.loop ? -1 : 0) < 0) {
        Debug::LogError("cannot play " + v.clip->path + ": " + Mix_GetError());
        v = Voice{};
        return;
    }
    v.mixerLooping = v.loop;
    // A sound started during a pause is held as well; Advance resumes all channels together.
    if (s.paused) Mix_Pause(slot);
}

// Stops the main sound and the one-shots alike.
void AudioDevice::StopAll(const AudioSource* owner) {
    auto& s = S();
    for (int i = 0; i < CHANNELS; ++i)
        if (s.voices[i].owner == owner) Free(i);
}

bool AudioDevice::IsPlaying(const AudioSource* owner) {
    auto& s = S();
    for (int i = 0; i < CHANNELS; ++i) {
        const Voice& v = s.voices[i];
        if (v.owner != owner) continue;
        // A silent voice plays for as long as it is held, as Advance clears it at its end. A mixer
        // channel may end between two frames and is asked directly; a looping voice counts as
        // playing even then.
        if (!Mixing() || Mix_Playing(i) || v.loop) return true;
    }
    return false;
}

// Seconds into the main voice as summed by Advance, so it moves in frame steps; one-shots are
// ignored.
float AudioDevice::Position(const AudioSource* owner) {
    for (const Voice& v : S().voices)
        if (v.owner == owner && !v.oneShot) return static_cast<float>(v.position);
    return 0;
}

// The main voice takes precedence over one-shots. -1 means no voice at all, which differs from 0
// for a muted one.
float AudioDevice::VoiceVolume(const AudioSource* owner) {
    const Voice* found = nullptr;
    for (const Voice& v : S().voices)
        if (v.owner == owner && (!found || (found->oneShot && !v.oneShot))) found = &v;
    return found ? Loudness(*found) : -1.0f;
}

void AudioDevice::Sync() {
    auto& s = S();
    if (!Mixing()) {
        for (Voice& v : s.voices)
            if (v.owner && !v.oneShot) v.loop = v.owner->loop;
        return;
    }
    for (int i = 0; i < CHANNELS; ++i) {
        Voice& v = s.voices[i];
        if (!v.owner) continue;
        if (!v.oneShot && v.loop != v.owner->loop) {
            v.loop = v.owner->loop;
            if (!v.loop && v.mixerLooping) {
                // Let the current round finish, as a one-shot would.
                double len = v.clip->lengthAsDouble();
                // At position 2 of a 3 second clip, 1 second is left and the channel expires after
                // 1000 ms. The minimum of 1 below matters because 0 would set no expiry.
                double left = len > 0 ? len - std::fmod(v.position, len) : 0;
                Mix_ExpireChannel(i, std::max(1, static_cast<int>(std::lround(left * 1000))));
            } else if (v.loop && v.mixerLooping) {
                // Looping came back before the expiry ran out, so the expiry is cancelled. A voice
                // that was started without looping is instead restarted by Advance when its
                // channel ends.
                Mix_ExpireChannel(i, -1);
            }
        }
        int vol = MixerVolume(v);
        if (vol != v.appliedVolume) {
            Mix_Volume(i, vol);
            v.appliedVolume = vol;
        }
    }
}

void AudioDevice::Advance(double seconds, bool applicationPaused) {
    auto& s = S();
    if (applicationPaused != s.paused) {
        s.paused = applicationPaused;
        if (Mixing()) applicationPaused ? Mix_Pause(-1) : Mix_Resume(-1);
    }
    // Written this way round so that NaN counts as 0 along with negative times.
    if (s.paused || !(seconds > 0)) seconds = 0;
    for (int i = 0; i < CHANNELS; ++i) {
        Voice& v = s.voices[i];
        if (!v.owner) continue;
        double len = v.clip->lengthAsDouble();
        v.position += seconds;
        if (Mixing()) {
            // The channel has ended: a voice that should now loop is started again, and any other
            // is freed.
            if (!Mix_Playing(i) && !s.paused) {
                Mix_Chunk* chunk = v.loop ? v.clip->MixerChunk(s.generation) : nullptr;
                if (chunk && Mix_PlayChannel(i, chunk, -1) >= 0) {
                    // Looping was switched on after the start: go round again.
                    v.position = 0;
                    v.mixerLooping = true;
                } else {
                    v = Voice{};
                }
                continue;
            }
            if (v.loop && len > 0)
                v.position = std::fmod(v.position, len);
            else
                v.position = std::min(v.position, len);
            continue;
        }
        // Silent voices last exactly their clip's length (a hair of slack for summed frame times).
        if (!v.oneShot) v.loop = v.owner->loop;
        // A looping clip of 1 second at position 1.05 goes on at 0.05. A clip of no length is
        // freed here even if it loops, since fmod needs a length above 0.
        if (v.position + 1e-6 >= len) {
            if (v.loop && len > 0)
                v.position = std::fmod(v.position, len);
            else
                v = Voice{};
        }
    }
}

void AudioDevice::ApplyMasterVolume(float volume) {
    // Headless runs never open the mixer (and so never load it); Open applies the volume
    // anyway whenever it does open.
    if (Platform::Options().headless) return;
    // Clamped to the mixer's range: 0.5 becomes 64 of 128.
    Mix_MasterVolume(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

}  // namespace engine
