#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/animation/AnimationId.h"
#include "game/animation/SpriteAnimation.h"
#include "game/animation/SpriteAnimationSet.h"

namespace engine {
class Prefab;
}

namespace Kestrum::Animation {

// The scene's loader of animation templates: loads one template per frame step and then hands
// them out by identifier. Its state is process-wide, so animators anywhere can ask whether it is ready.
class SpriteAnimationManager : public engine::Component {
    HT_REFLECT(SpriteAnimationManager);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, LOADING = 2, DONE = 3 };

    static inline const std::string TemplatePath = "Animations/";
    // The template path of each identifier below TemplatePath; entries can be redirected.
    static std::vector<std::string> TemplateName;

    // The load list, set with the scene; empty means every identifier.
    std::vector<ANIMATION_ID> AnimationSet;

    // Asks for a load; acted on while the loader is idle, dropped while loading or done.
    static void Load();
    static bool IsReady();
    static STATE State();
    // The loaded template answering to `id` (the last in load order), or null.
    static SpriteAnimation* GetAnimation(ANIMATION_ID id);
    // Redirects idList[i] to templateStrings[i]; pairs past the shorter list, and identifiers
    // outside the table, are skipped with a message.
    static void OverrideAnimation(const std::vector<ANIMATION_ID>& idList,
                                  const std::vector<std::string>& templateStrings);
    static void OverrideAnimation(const SpriteAnimationSet& set);
    // The zombie animations of a skin; an index without a row keeps the current paths (with a message).
    static bool OverrideWithSkin(int skin);

    void TestLoad();

    int Total() const { return _total; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Back to the state of a fresh process (default paths, nothing loaded).
    static void ResetStatics();

private:
    struct Loaded {
        std::shared_ptr<engine::Prefab> prefab;  // keeps the template alive
        engine::Ref<SpriteAnimation> animation;
    };
    void PrepareQueue();
    void LoadOne();

    int _total = 0;
    int _currentAnimation = 0;
    STATE _nextState = STATE::LIMBO;

    static std::vector<Loaded> _animations;
    static bool _load;
    static STATE _state;
};

}  // namespace Kestrum::Animation
