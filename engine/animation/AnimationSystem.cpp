/*
 * Steps the enabled animation players once a frame and loads the clips and controllers they use.
 * Players enter through Add, which appends them to a list; Animate prunes each list and steps the
 * entries that are still alive and enabled. The _listed flag on a player keeps Add from listing it
 * twice, and Runnable clears it when it drops the player. A static registration object hands the
 * loaders to Resources and the event name check to ContentCheck. That check walks the weak list of
 * clips that LoadClip fills.
 */
#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <cstdio>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Clips loaded so far, for the content check of their event names.
std::vector<std::weak_ptr<AnimationClip>>& LoadedClips() {
    // Allocated on first use and never deleted, so the list can be used during static
    // initialisation and stays valid while other statics are destroyed at exit.
    static auto* v = new std::vector<std::weak_ptr<AnimationClip>>();
    return *v;
}

// Looks through every registered component type, not the components of the object that plays the
// clip. A name therefore passes as soon as one type has such a method.
bool SomeComponentHasMethod(const std::string& method) {
    for (const TypeInfo* t : Registry::Components())
        if (t->methods.count(method)) return true;
    return false;
}

void Prune(std::vector<std::weak_ptr<AnimationClip>>& clips) {
    clips.erase(std::remove_if(clips.begin(), clips.end(), [](auto& w) { return w.expired(); }), clips.end());
}

// An event whose method no component registers can never be received: a typo in the content
// or a method the code forgot to register.
void CheckEventNames(std::vector<std::string>& problems) {
    auto& clips = LoadedClips();
    Prune(clips);
    for (auto& w : clips) {
        // The lock keeps the clip alive while its events are read.
        auto clip = w.lock();
        if (!clip) continue;
        for (const AnimationEvent& e : clip->events)
            if (!SomeComponentHasMethod(e.functionName)) {
                char at[32];
                std::snprintf(at, sizeof at, "%g", e.time);
                problems.push_back(clip->path + ".anim.json: /events: no component has a method \"" +
                                   e.functionName + "\" (event at " + at + " s)");
            }
    }
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

Result<std::string> ReadResource(const std::string& path, const char* extension, const char* what) {
    auto file = Resources::FindFile(path, extension);
    if (!file)
        return Result<std::string>::Failure(std::string("no ") + what + " \"" + path + "\" (looked for " +
                                            path + extension + ")");
    return Resources::ReadFile(*file);
}

// Widens a typed load result to the Asset pointer the loaders return, passing a failure on with
// its error text. T must convert to Asset, or the shared_ptr conversion does not compile.
template <class T>
Result<std::shared_ptr<Asset>> AsAsset(Result<std::shared_ptr<T>> r) {
    return {r.ok, std::move(r.error), std::move(r.value)};
}

// The constructor does the registering: the global object below runs it during static
// initialisation, so no other code has to call it.
struct Registration {
    Registration() {
        Resources::RegisterLoader<AnimationClip>(
            {".anim.json"}, [](const std::string& p) { return AsAsset(AnimationSystem::LoadClip(p)); });
        Resources::RegisterLoader<AnimatorController>({".controller.json"}, [](const std::string& p) {
            return AsAsset(AnimationSystem::LoadController(p));
        });
        ContentCheck::AddKind(".anim.json", typeid(AnimationClip));
        ContentCheck::AddKind(".controller.json", typeid(AnimatorController));
        ContentCheck::AddValidator("animation events", CheckEventNames);
    }
} g_registration;

}  // namespace

AnimationSystem& AnimationSystem::Get() {
    static AnimationSystem system;
    return system;
}

// Drops what no longer plays (so the lists stay short) and returns the ones that do.
template <class T>
std::vector<Ref<T>> AnimationSystem::Runnable(std::vector<Ref<T>>& list) {
    std::vector<Ref<T>> keep, run;
    for (auto& r : list) {
        T* c = r.Get();
        if (!c) continue;
        if (c->IsDestroying() || !c->isActiveAndEnabled()) {
            // Clearing the flag lets a later Add list the component again; if it stayed set, Add
            // would return early and the component would not play after being enabled again.
            c->_listed = false;
            continue;
        }
        keep.push_back(r);
    }
    list = keep;
    return keep;
}

Result<std::shared_ptr<AnimationClip>> AnimationSystem::LoadClip(const std::string& path) {
    using R = Result<std::shared_ptr<AnimationClip>>;
    auto text = ReadResource(path, ".anim.json", "clip");
    if (!text) return R::Failure(text.error);
    std::vector<std::string> errors;
    std::string file = path + ".anim.json";
    auto clip = AnimationClipReader::Read(text.value, file, errors);
    if (clip) AnimationClipReader::ResolveSprites(*clip, file, errors);
    // The error list decides here, not the pointer: a clip whose sprites failed to load is still
    // non-null.
    if (!errors.empty()) return R::Failure(Join(errors));
    clip->path = path;  // Resources sets it too, but the check below may run first
    // Pruning before each insertion keeps entries of freed clips from piling up over repeated
    // loads. The list holds weak pointers, so it does not keep a clip in memory.
    Prune(LoadedClips());
    LoadedClips().push_back(clip);
    return R::Success(std::move(clip));
}

Result<std::shared_ptr<AnimatorController>> AnimationSystem::LoadController(const std::string& path) {
    using R = Result<std::shared_ptr<AnimatorController>>;
    auto text = ReadResource(path, ".controller.json", "animator controller");
    if (!text) return R::Failure(text.error);
    std::vector<std::string> errors;
    auto c = AnimatorControllerReader::Read(
        text.value, path + ".controller.json",
        [](const std::string& clipPath) { return Resources::TryLoad<AnimationClip>(clipPath); }, errors);
    if (!c) return R::Failure(Join(errors));
    return R::Success(std::move(c));
}

void AnimationSystem::Add(Animator* animator) {
    // A second entry would step the animator twice in one frame, so one that is already listed
    // keeps its place.
    if (animator->_listed) return;
    animator->_listed = true;
    Get()._animators.emplace_back(animator);
}

void AnimationSystem::Add(Animation* animation) {
    if (animation->_listed) return;
    animation->_listed = true;
    Get()._animations.emplace_back(animation);
}

void AnimationSystem::Animate() {
    const double scaled = Time::deltaTime, unscaled = Time::unscaledDeltaTime;
    // Copies: events may enable, disable, create or destroy players; new ones start next frame.
    for (auto& r : Runnable(_animators))
        if (Animator* a = r.Get(); a && !a->IsDestroying() && a->isActiveAndEnabled())
            a->Step(a->updateMode == AnimatorUpdateMode::UNSCALED_TIME ? unscaled : scaled);
    // This list is built after the animators have stepped, so an Animation that one of their
    // events disabled is dropped before it steps.
    for (auto& r : Runnable(_animations))
        if (Animation* a = r.Get(); a && !a->IsDestroying() && a->isActiveAndEnabled()) a->Step(scaled);
}

void AnimationSystem::Reset() {
    _animators.clear();
    _animations.clear();
    ClipPlayhead::ResetWarnings();
}

}  // namespace engine
