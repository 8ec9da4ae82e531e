// Any text given to the clip reader: no crash, every problem names the file, and what it
// accepts keeps the promises playback relies on (rising key times inside the clip, one value
// per key) and can be played over a small object tree.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/ClipPlayhead.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
GameObject* Tree() {
    static GameObject* root = [] {
        GameObject* r = GameObject::Create("Root");
        GameObject* a = GameObject::Create("A");
        GameObject* b = GameObject::Create("B");
        a->transform()->SetParent(r->transform());
        b->transform()->SetParent(a->transform());
        return r;
    }();
    return root;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Debug::SetSink([](LogLevel, const std::string&) {});  // content warnings are expected here
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto clip = AnimationClipReader::Read(text, "fuzz.anim.json", errors);
    for (auto& e : errors)
        if (e.rfind("fuzz.anim.json: /", 0) != 0) std::abort();
    if (!clip) {
        if (errors.empty()) std::abort();
        return 0;
    }
    if (!errors.empty() || !std::isfinite(clip->length) || clip->length < 0) std::abort();
    for (const auto& t : clip->tracks) {
        size_t values = t.vectors.size() + t.flags.size() + t.spritePaths.size();
        if (t.times.empty() || values != t.times.size()) std::abort();
        for (size_t i = 0; i < t.times.size(); ++i)
            if (t.times[i] > clip->length || (i > 0 && !(t.times[i] > t.times[i - 1]))) std::abort();
    }
    for (size_t i = 0; i < clip->events.size(); ++i)
        if (clip->events[i].time > clip->length || (i > 0 && clip->events[i].time < clip->events[i - 1].time))
            std::abort();

    // Sprite keys stay unresolved here; sampling them must still be harmless.
    GameObject* root = Tree();
    root->SetActive(true);
    ClipPlayhead head;
    head.Play(clip);
    for (double dt : {0.0, 0.01, 0.37, 2.5, 1e4})
        if (!head.Advance(dt, root, [] { return true; })) std::abort();
    return 0;
}
