#pragma once
// Sandbox helper: shows the generated art's sprite `Preferred` when the build has made it,
// else keeps the placeholder the scene gave the SpriteRenderer.
#include <string>

#include "engine/core/Component.h"

namespace engine {

class SandboxSprite final : public Component {
public:
    std::string Preferred;  // "<sheet>:<frame>"

    void Awake() override;
};

}  // namespace engine
