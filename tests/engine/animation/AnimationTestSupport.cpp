/*
 * Builds clips and controllers from JSON text and logs the animation events that reach a
 * component. Reader problems become test failures, yet the result is still returned and can be
 * null. Event methods write to one static list before they act on the scene, so the entry outlives
 * a destroyed component; the list must be cleared between tests. The content fixture puts its
 * folder ahead of the saved search roots and restores them afterwards.
 */
#include "AnimationTestSupport.h"

#include <fstream>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Storage.h"

namespace animtest {

using namespace engine;

// These strings are what a clip's "function" must name; the content check reports names that no
// component registers.
HT_COMPONENT(EventLog) {
    t.Method("Mark", &EventLog::Mark)
        .Method("Kill", &EventLog::Kill)
        .Method("KillNow", &EventLog::KillNow)
        .Method("Hide", &EventLog::Hide)
        .Method("Raise", &EventLog::Raise)
        .Method("Replay", &EventLog::Replay);
}

std::vector<std::string>& EventLog::Calls() {
    static std::vector<std::string> calls;
    return calls;
}
void EventLog::Kill() {
    Calls().push_back("Kill");
    Destroy(gameObject());
}
void EventLog::KillNow() {
    Calls().push_back("KillNow");
    DestroyImmediate(gameObject());
}
void EventLog::Hide() {
    Calls().push_back("Hide");
    gameObject()->SetActive(false);
}
void EventLog::Raise(const std::string& parameter) {
    Calls().push_back("Raise(" + parameter + ")");
    // Needs an Animator on the same object, as the pointer is used unchecked.
    GetComponent<Animator>()->SetBool(parameter, true);
}
void EventLog::Replay(const std::string& clipName) {
    Calls().push_back("Replay(" + clipName + ")");
    GetComponent<Animation>()->Play(clipName);
}

std::shared_ptr<AnimationClip> Clip(const std::string& json, const std::string& path) {
    std::vector<std::string> errors;
    auto clip = AnimationClipReader::Read(json, path + ".anim.json", errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    if (clip) clip->path = path;
    return clip;
}

std::shared_ptr<AnimatorController> Controller(
    const std::string& json, const std::map<std::string, std::shared_ptr<AnimationClip>>& clips) {
    std::vector<std::string> errors;
    auto c = AnimatorControllerReader::Read(
        json, "Test/Controller.controller.json",
        [&](const std::string& p) {
            using R = engine::Result<std::shared_ptr<AnimationClip>>;
            // The key is the name written in the controller JSON, such as "Walk", not the clip's
            // own path "A/Walk".
            auto it = clips.find(p);
            if (it == clips.end()) return R::Failure("no clip " + p);
            return R::Success(it->second);
        },
        errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    return c;
}

void ContentFolder::SetUp() {
    EventLog::Calls().clear();
    dir = std::filesystem::path(Storage::DataFolder()) / "content";
    std::filesystem::create_directories(dir);
    savedRoots = Resources::SearchRoots();
    std::vector<std::string> roots{dir.string()};
    roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
    Resources::SetSearchRoots(roots);
}

void ContentFolder::TearDown() {
    Resources::SetSearchRoots(savedRoots);
}

void ContentFolder::Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // test loads it.
    std::ofstream(dir / rel) << text;
}

}  // namespace animtest
