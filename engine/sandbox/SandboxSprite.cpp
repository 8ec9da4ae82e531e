/*
 * On Awake, replaces the SpriteRenderer's sprite with the one Preferred names, and leaves it
 * unchanged when there is no renderer, no name or no loadable sprite.
 */
#include "engine/sandbox/SandboxSprite.h"

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

HT_COMPONENT(SandboxSprite) {
    t.Field("Preferred", &SandboxSprite::Preferred);
}

void SandboxSprite::Awake() {
    auto* renderer = GetComponent<SpriteRenderer>();
    if (!renderer || Preferred.empty()) return;
    if (auto sprite = Resources::TryLoad<Sprite>(Preferred)) renderer->sprite = sprite.value;
}

}  // namespace engine
