#pragma once
// Shared set-up of the island tests: the prefab fixture with the level-wide statics back to
// their start.
#include "game/level/progress/Difficulty.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/EnvironmentSettings.h"
#include "support/PrefabFixture.h"

class IslandTest : public testsupport::PrefabTest {
protected:
    IslandTest() : PrefabTest("island-content") {}

    void ResetSuiteStatics() override {
        Difficulty::ResetStatics();
        LevelManager::ResetStatics();
    }
};
