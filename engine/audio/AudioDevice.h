#pragma once
// The sound output behind AudioSource: a fixed set of mixer channels ("voices") and the
// backend that plays them. It opens on first use:
//   - headless runs get the silent backend at once;
//   - otherwise the default sound driver is tried; if no device opens, the dummy driver is
//     forced and the game carries on without sound (one warning, never a crash).
// With no audible device (headless, or the dummy driver) voices are timed on the engine's
// unscaled clock, so a clip "plays" for exactly its length and game logic waiting for a sound
// to end behaves as with sound. Time scale never pauses sound; a paused application does.
#include <memory>
#include <string>

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioBackend { CLOSED, SILENT, MIXER };

class AudioDevice {
public:
    static constexpr int CHANNELS = 32;
    static constexpr int FREQUENCY = 44100;

    // Opens the output if it is not open yet; the backend in use.
    static AudioBackend Open();
    static AudioBackend backend();
    // The sound driver in use ("pulseaudio", "dummy"), empty without one.
    static std::string driver();
    // Mixer channels allocated (CHANNELS once open, 0 before).
    static int channelCount();
    // Voices sounding right now.
    static int activeVoices();
    // Closes the output (end of the program, or a fresh state for tests).
    static void Close();

    // ---- for AudioSource
    // Starts `clip` on a free voice (the oldest one-shot is cut off when all are busy).
    static void Play(const AudioSource* owner, std::shared_ptr<AudioClip> clip, bool oneShot,
                     float volumeScale);
    static void StopAll(const AudioSource* owner);
    static bool IsPlaying(const AudioSource* owner);
    // Seconds into the clip of the owner's main (non one-shot) voice; 0 when it is silent.
    static float Position(const AudioSource* owner);
    // The loudness (0..1, before the master volume) the mixer gives the owner's main voice
    // (else its first one-shot); -1 while it has none.
    static float VoiceVolume(const AudioSource* owner);

    // Brings voices up to date with their sources' volume, mute and loop (each frame).
    static void Sync();
    // Advances the voices by one frame of `seconds` (each frame, in the input phase).
    static void Advance(double seconds, bool applicationPaused);
    static void ApplyMasterVolume(float volume);
};

class EngineSystem;
// Audio's place in the frame order: advances voices at frame start, syncs them at frame end.
EngineSystem& AudioSystem();

}  // namespace engine
