#pragma once
// Plays every enabled Animator and Animation after Update, in the order they were enabled,
// and loads clips ("<path>.anim.json") and controllers ("<path>.controller.json").
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Result.h"

namespace engine {

class Animator;
class Animation;
class AnimationClip;
class AnimatorController;

class AnimationSystem final : public EngineSystem {
public:
    static AnimationSystem& Get();
    const char* Name() const override { return "animation"; }
    void Animate() override;
    void Reset() override;

    // Called by the components when they are enabled or start playing.
    static void Add(Animator* animator);
    static void Add(Animation* animation);

    static Result<std::shared_ptr<AnimationClip>> LoadClip(const std::string& path);
    static Result<std::shared_ptr<AnimatorController>> LoadController(const std::string& path);

private:
    AnimationSystem() = default;
    template <class T>
    static std::vector<Ref<T>> Runnable(std::vector<Ref<T>>& list);
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<Animation>> _animations;
};

}  // namespace engine
