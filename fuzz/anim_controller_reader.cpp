// Any text given to the animator controller reader: no crash, every problem names the file,
// and an accepted controller only refers to states and parameters it has, so an Animator can
// run it for a few frames with any parameter values.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

using namespace engine;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        Debug::SetSink([](LogLevel, const std::string&) {});  // content warnings are expected here
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // One looping clip serves every input. Its 0.5 s is shorter than the 1.2 s that the four steps
    // below add up to, so playback has a chance to wrap.
    static auto clip = [] {
        auto c = std::make_shared<AnimationClip>();
        c->length = 0.5f;
        c->loop = true;
        return c;
    }();
    std::vector<std::string> errors;
    auto controller = AnimatorControllerReader::Read(
        text, "fuzz.controller.json",
        [](const std::string& path) {
            using R = engine::Result<std::shared_ptr<AnimationClip>>;
            // The path's length decides the outcome, so an input can reach both branches and
            // repeats the same way: "a" gets the clip, while "ab" and an empty path fail.
            return path.size() % 2 ? R::Success(clip) : R::Failure("no clip");
        },
        errors);
    for (auto& e : errors)
        if (e.rfind("fuzz.controller.json: /", 0) != 0) std::abort();
    if (!controller) {
        if (errors.empty()) std::abort();
        return 0;
    }
    int states = static_cast<int>(controller->states.size());
    int params = static_cast<int>(controller->parameters.size());
    if (states == 0 || controller->defaultState < 0 || controller->defaultState >= states) std::abort();
    for (const auto& t : controller->transitions) {
        // A transition's source may be -1 but its target may not: with 3 states, from runs from -1
        // to 2 and to from 0 to 2.
        if (t.from < -1 || t.from >= states || t.to < 0 || t.to >= states) std::abort();
        for (const auto& c : t.conditions)
            if (c.parameter < 0 || c.parameter >= params) std::abort();
    }

    // Made once and kept across inputs, so each accepted controller replaces the previous one on
    // the same Animator.
    static GameObject* go = GameObject::Create("Actor");
    static Animator* animator = go->AddComponent<Animator>();
    animator->controller = controller;
    for (int frame = 0; frame < 4; ++frame) {
        // Parameters are set before each step, so transitions are judged on fresh values. Over the
        // four frames a bool goes true, false, true, false, an integer -1, 0, 1, 2 and a float -1,
        // -0.5, 0, 0.5.
        for (const auto& p : controller->parameters) {
            switch (p.type) {
                case AnimatorParameterType::BOOL:
                    animator->SetBool(p.name, frame % 2 == 0);
                    break;
                case AnimatorParameterType::TRIGGER:
                    animator->SetTrigger(p.name);
                    break;
                case AnimatorParameterType::INT:
                    animator->SetInteger(p.name, frame - 1);
                    break;
                case AnimatorParameterType::FLOAT:
                    animator->SetFloat(p.name, frame * 0.5f - 1);
                    break;
            }
        }
        animator->Step(0.3);
        // Whatever transitions were taken, the Animator must be in a named state after every step.
        if (animator->currentStateName().empty()) std::abort();
    }
    return 0;
}
