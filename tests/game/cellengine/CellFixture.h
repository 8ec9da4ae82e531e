#pragma once
// Shared set-up of the cell engine and herd tests: the prefab fixture with helpers for bare
// cells and the zombie and pirate animations.
#include <string>

#include "game/animation/SpriteAnimationManager.h"
#include "game/cellengine/Cell.h"
#include "game/level/world/EnvironmentSettings.h"
#include "support/PrefabFixture.h"

class CellTest : public testsupport::PrefabTest {
protected:
    using Cell = Kestrum::CellEngine::Cell;

    CellTest() : PrefabTest("cell-content") {}

    // A bare cell: a body, a trigger circle and the cell with the extra fields given (JSON members).
    Cell* MakeCell(const std::string& name, const std::string& cellFields = "",
                   engine::Vector3 position = {0, 0, 0}, const std::string& layer = "0",
                   const std::string& extra = "") {
        std::string fields = cellFields.empty() ? "" : ", " + cellFields;
        std::string noShape =
            cellFields.find("SetShapeOnWake") == std::string::npos ? R"(, "SetShapeOnWake": false)" : "";
        auto* go = Make(name,
                        R"({"name": ")" + name + R"(", "layer": )" + layer + R"(, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
            {"type": "Cell", "_body": "")" +
                            noShape + fields + R"(}, {"type": "CellShape"})" + extra + "]}",
                        position);
        return go ? go->GetComponent<Cell>() : nullptr;
    }
    // Loads the zombie and the plain and sword pirate animations (one template per frame).
    void LoadAnimations() {
        using Kestrum::Animation::ANIMATION_ID;
        auto* loader = engine::GameObject::Create("Animations")
                           ->AddComponent<Kestrum::Animation::SpriteAnimationManager>();
        loader->AnimationSet = {ANIMATION_ID::ZOMBIE1_1_IDLE,      ANIMATION_ID::ZOMBIE1_1_WALK,
                                ANIMATION_ID::ZOMBIE1_1_ATTACK,    ANIMATION_ID::ZOMBIE1_1_DIE,
                                ANIMATION_ID::PIRATE_1_IDLE,       ANIMATION_ID::PIRATE_1_WALK,
                                ANIMATION_ID::PIRATE_1_DIE,        ANIMATION_ID::PIRATE_1_SWIM,
                                ANIMATION_ID::PIRATE_1_STILL,      ANIMATION_ID::PIRATE_1_SWORD_IDLE,
                                ANIMATION_ID::PIRATE_1_SWORD_WALK, ANIMATION_ID::PIRATE_1_SWORD_ATTACK,
                                ANIMATION_ID::PIRATE_1_SWORD_STILL};
        Kestrum::Animation::SpriteAnimationManager::Load();
        for (int i = 0; i < 40 && !Kestrum::Animation::SpriteAnimationManager::IsReady(); ++i) Frames(1);
        ASSERT_TRUE(Kestrum::Animation::SpriteAnimationManager::IsReady());
    }
};
