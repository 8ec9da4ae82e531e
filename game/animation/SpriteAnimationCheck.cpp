// The content check's look at the animation templates: every identifier's default template and
// every skin's redirections must load, hold a playable SpriteAnimation and answer to the
// identifier they are loaded for (the loader hands templates out by their own ID).
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/animation/SkinAnimationSets.h"
#include "game/animation/SpriteAnimation.h"
#include "game/animation/SpriteAnimationManager.h"

namespace Kestrum::Animation {

namespace {

void CheckTemplate(ANIMATION_ID id, const std::string& path, std::vector<std::string>& problems) {
    const std::string resource = SpriteAnimationManager::TemplatePath + path;
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(resource);
    const std::string who = std::string("animation ") + AnimationIdName(id) + ": " + resource + ": ";
    if (!prefab) {
        problems.push_back(who + prefab.error);
        return;
    }
    const SpriteAnimation* a = prefab.value->root()->GetComponent<SpriteAnimation>();
    if (!a)
        problems.push_back(who + "the template has no SpriteAnimation");
    else if (!a->Valid())
        problems.push_back(who + "Frames and Duration differ in length");
    else if (a->Frames.empty())
        problems.push_back(who + "no frames");
    else if (a->ID != id)
        problems.push_back(who + "answers to " + AnimationIdName(a->ID) + " instead");
}

struct Register {
    Register() {
        engine::ContentCheck::AddValidator("sprite animations", [](std::vector<std::string>& problems) {
            std::set<std::string> seen;
            const auto defaults = SpriteAnimationManager::TemplateName;
            for (int i = 0; i < static_cast<int>(ANIMATION_ID::TOTAL); ++i)
                if (seen.insert(defaults[static_cast<size_t>(i)]).second)
                    CheckTemplate(static_cast<ANIMATION_ID>(i), defaults[static_cast<size_t>(i)], problems);
            for (const auto& row : SkinAnimationSets::_templateStrings)
                for (size_t k = 0; k < row.size(); ++k)
                    if (seen.insert(row[k]).second)
                        CheckTemplate(SkinAnimationSets::_animationID[k], row[k], problems);
        });
    }
} g_register;

}  // namespace

}  // namespace Kestrum::Animation
