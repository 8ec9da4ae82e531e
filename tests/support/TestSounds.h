#pragma once
// Silent WAV clips made in memory, and a sound player built in code, for tests that need to
// see which clip numbers were played.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/core/SoundManager.h"
#include "support/Unwrap.h"

namespace testsounds {

inline std::shared_ptr<engine::AudioClip> SilentClip(double seconds, const std::string& name = "test.wav") {
    const uint32_t rate = 8000;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::string b;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        for (int i = 0; i < 2; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    b += "RIFF";
    u32(36 + dataBytes);
    b += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    b += "data";
    u32(dataBytes);
    b.append(dataBytes, '\0');
    std::string error;
    auto clip = Unwrap(engine::AudioClip::FromBytes(std::move(b), name), error);
    if (!clip) throw std::runtime_error(error);
    return clip;
}

// A sound player with `count` distinct clips of `seconds` each.
inline Kestrum::Core::SoundManager* MakeSoundPlayer(int count, double seconds = 1.0) {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    for (int i = 0; i < count; ++i) clips.push_back(SilentClip(seconds, "clip" + std::to_string(i) + ".wav"));
    auto* go = engine::GameObject::Create("SoundPlayer");
    go->SetActive(false);  // the clip list must be there before the start-up
    auto* sm = go->AddComponent<Kestrum::Core::SoundManager>();
    sm->SetClips(std::move(clips));
    go->SetActive(true);
    return sm;
}

// The clip number each pool source holds, in pool order (-1 for none).
inline std::vector<int> PoolClips(const Kestrum::Core::SoundManager* sm) {
    const auto& clips = sm->Clips();
    std::vector<int> out;
    for (int i = 0; i < sm->PoolSize(); ++i) {
        int n = -1;
        for (size_t c = 0; c < clips.size(); ++c)
            if (sm->Source(i)->clip == clips[c]) n = static_cast<int>(c);
        out.push_back(n);
    }
    return out;
}

}  // namespace testsounds
