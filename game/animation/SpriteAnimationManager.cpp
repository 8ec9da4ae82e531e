/*
 * Loads animation templates one per frame step and hands out their SpriteAnimation components by
 * identifier. Callers first redirect template paths through the overrides, then request a load;
 * Update walks LIMBO, IDLE, LOADING and DONE, and callers look animations up once DONE is reached.
 * The path table, the loaded list, the request flag and the visible state are static, so they
 * outlive a single component, while the queue position and the next state belong to the instance.
 */
#include "game/animation/SpriteAnimationManager.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "game/animation/SkinAnimationSets.h"

namespace Kestrum::Animation {

namespace {

// Expands the same table as ANIMATION_ID, so entry i is the path of the identifier with value i;
// lookups by identifier rely on that order.
std::vector<std::string> DefaultTemplateNames() {
    return {
#define HT_ANIMATION_PATH(name, path) path,
        HT_ANIMATION_TABLE(HT_ANIMATION_PATH)
#undef HT_ANIMATION_PATH
    };
}

// Puts the process-wide loader state back for every test.
engine::ResetHook g_reset(&SpriteAnimationManager::ResetStatics);

}  // namespace

std::vector<std::string> SpriteAnimationManager::TemplateName = DefaultTemplateNames();
std::vector<SpriteAnimationManager::Loaded> SpriteAnimationManager::_animations;
bool SpriteAnimationManager::_load = false;
SpriteAnimationManager::STATE SpriteAnimationManager::_state = SpriteAnimationManager::STATE::LIMBO;

void SpriteAnimationManager::ResetStatics() {
    TemplateName = DefaultTemplateNames();
    _animations.clear();
    _load = false;
    _state = STATE::LIMBO;
}

void SpriteAnimationManager::Load() {
    _load = true;
}
// DONE means the queue has been walked to its end, not that every template was found; GetAnimation
// can still return null.
bool SpriteAnimationManager::IsReady() {
    return _state == STATE::DONE;
}
SpriteAnimationManager::STATE SpriteAnimationManager::State() {
    return _state;
}
void SpriteAnimationManager::TestLoad() {
    Load();
}

// Matches on the ID stored in the component, not on the queue position. When several loaded
// templates carry the same ID, the last in the queue wins.
SpriteAnimation* SpriteAnimationManager::GetAnimation(ANIMATION_ID id) {
    SpriteAnimation* found = nullptr;
    for (const Loaded& l : _animations)
        if (SpriteAnimation* a = l.animation.Get(); a && a->ID == id) found = a;
    return found;
}

// Changes only the path table. LoadOne reads a path when its entry's turn comes, so an override
// made after that has no effect on the animation already loaded. For an identifier listed twice,
// the later path stays.
void SpriteAnimationManager::OverrideAnimation(const std::vector<ANIMATION_ID>& idList,
                                               const std::vector<std::string>& templateStrings) {
    if (idList.size() != templateStrings.size())
        engine::Debug::LogWarning("OverrideAnimation: " + std::to_string(idList.size()) +
                                  " identifiers but " + std::to_string(templateStrings.size()) +
                                  " template paths; extra entries ignored");
    const size_t n = std::min(idList.size(), templateStrings.size());
    for (size_t i = 0; i < n; ++i) {
        const int id = static_cast<int>(idList[i]);
        if (!IsAnimationId(id)) {
            engine::Debug::LogWarning("OverrideAnimation: entry " + std::to_string(i) + " names animation " +
                                      std::to_string(id) + ", which does not exist; skipped");
            continue;
        }
        TemplateName[static_cast<size_t>(id)] = templateStrings[i];
    }
}

void SpriteAnimationManager::OverrideAnimation(const SpriteAnimationSet& set) {
    OverrideAnimation(set.Animations, set.TemplateStrings);
}

// Replaces only the paths of the zombie identifiers; all others keep what they had.
bool SpriteAnimationManager::OverrideWithSkin(int skin) {
    const std::vector<std::string>* row = SkinAnimationSets::TemplateStrings(skin);
    if (!row) {
        engine::Debug::LogWarning("skin " + std::to_string(skin) +
                                  " has no zombie animations; the current ones are kept");
        return false;
    }
    OverrideAnimation(SkinAnimationSets::_animationID, *row);
    return true;
}

// Leaves the request flag alone, so a Load called before the manager exists is still honoured in
// IDLE.
void SpriteAnimationManager::Awake() {
    _state = STATE::LIMBO;
}

// Drops a pending request but keeps the path overrides and the loaded list, which the next
// PrepareQueue replaces.
void SpriteAnimationManager::OnDestroy() {
    _load = false;
    _state = STATE::LIMBO;
}

// An empty set means the whole table. Filling it also guarantees LoadOne at least one entry, since
// it indexes the queue without a check.
void SpriteAnimationManager::PrepareQueue() {
    if (AnimationSet.empty()) {
        for (int i = 0; i < static_cast<int>(ANIMATION_ID::TOTAL); ++i)
            AnimationSet.push_back(static_cast<ANIMATION_ID>(i));
    }
    _total = static_cast<int>(AnimationSet.size());
    _animations.assign(AnimationSet.size(), Loaded{});
    _currentAnimation = 0;
}

// Handles one queue entry. A failure logs a warning, leaves that slot empty and still moves on, so
// one bad template cannot stall the load.
void SpriteAnimationManager::LoadOne() {
    const size_t pos = static_cast<size_t>(_currentAnimation);
    const int id = static_cast<int>(AnimationSet[pos]);
    std::string path;
    if (IsAnimationId(id)) {
        path = TemplateName[static_cast<size_t>(id)];
        auto prefab = engine::Resources::TryLoad<engine::Prefab>(TemplatePath + path);
        // A template whose frame and time lists differ, or that has no frames, cannot be shown
        // without reading past one of them: it counts as not found.
        auto* anim = prefab ? prefab.value->root()->GetComponent<SpriteAnimation>() : nullptr;
        // The prefab is kept beside the component because the component belongs to the prefab's
        // root object.
        if (anim && anim->Valid() && !anim->Frames.empty()) _animations[pos] = Loaded{prefab.value, anim};
    }
    if (!_animations[pos].animation)
        engine::Debug::LogWarning("failed:" + std::to_string(pos) + TemplatePath + path);
    if (_currentAnimation >= _total - 1)
        _nextState = STATE::DONE;
    else
        ++_currentAnimation;
}

// The state chosen in one step takes effect at the start of the next. With all 83 identifiers
// queued and the request seen in step n, loads run in steps n+1 to n+83 and IsReady turns true in
// step n+84.
void SpriteAnimationManager::Update() {
    _state = _nextState;
    switch (_state) {
        case STATE::LIMBO:
            _nextState = STATE::IDLE;
            break;
        case STATE::IDLE:
            // Only IDLE reads the flag, so a request made during LOADING or DONE starts nothing in
            // this manager.
            if (_load) {
                _load = false;
                PrepareQueue();
                _nextState = STATE::LOADING;
            }
            break;
        case STATE::LOADING:
            LoadOne();
            break;
        case STATE::DONE:
            break;
    }
}

HT_ENUM(SpriteAnimationManager::STATE, {"LIMBO", SpriteAnimationManager::STATE::LIMBO},
        {"IDLE", SpriteAnimationManager::STATE::IDLE}, {"LOADING", SpriteAnimationManager::STATE::LOADING},
        {"DONE", SpriteAnimationManager::STATE::DONE});

HT_COMPONENT(SpriteAnimationManager) {
    t.Field("AnimationSet", &SpriteAnimationManager::AnimationSet)
        .Method("TestLoad", &SpriteAnimationManager::TestLoad);
}

}  // namespace Kestrum::Animation
