#pragma once
// The level scene loaded for real, frames run until something holds, and keys pressed as a
// player would: the base of the tests that play `piratebay`. `game` follows the level controller
// across reloads of the scene.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/Game.h"
#include "support/Unwrap.h"

namespace testsupport {

class LevelSceneTest : public testing::Test {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void Load(int level = 0) {
        LevelManager::SetLevel(level);
        std::string error;
        ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("piratebay"), error)) << error;
        game = engine::FindObjectOfType<Game>();
        ASSERT_NE(game, nullptr);
    }
    // Runs frames until `done` holds; false after `seconds` of frames without it.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (done()) return true;
            engine::Engine::Frame(kDt);
            if (Game* g = engine::FindObjectOfType<Game>()) game = g;
        }
        return done();
    }
    // Presses and lets go of a key over two frames.
    static void Key(engine::KeyCode k) {
        engine::Input::ScriptKeyDown(k);
        engine::Engine::Frame(kDt);
        engine::Input::ScriptKeyUp(k);
        engine::Engine::Frame(kDt);
    }

    Game* game = nullptr;
};

}  // namespace testsupport
