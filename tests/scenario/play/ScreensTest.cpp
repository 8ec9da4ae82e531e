// The level scene drawn with the software renderer: play, pause, game over and level complete
// each put their own screen up. Set HT_SCREENS_DIR to keep the pictures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Player.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/Game.h"
#include "support/Unwrap.h"

using engine::Engine;
using STATE = Game::STATE;

namespace {

// Fixed step for the frames run here. The waiting helpers divide by it to turn seconds into a
// frame limit, so a wait of 5 seconds is about 300 frames of game time, however long they take to
// draw.
constexpr double kDt = 1.0 / 60.0;

// The middle third of the finished frame, every fourth pixel, as RGB.
std::vector<int> Centre() {
    // Sampling keeps the comparison cheap: a 1280 x 720 frame gives 60 rows of 107 pixels. The
    // result is flat, three ints to a pixel, which is the layout Changed walks.
    std::string error;
    SDL_Surface* s = Unwrap(engine::RenderDevice::ReadPixels(), error);
    EXPECT_NE(s, nullptr) << error;
    std::vector<int> out;
    // With no frame the vector stays empty. Changed then reports 0, so the comparison fails as
    // well as this read.
    if (!s) return out;
    auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = s->h / 3; y < 2 * s->h / 3; y += 4)
        for (int x = s->w / 3; x < 2 * s->w / 3; x += 4) {
            // Rows are found by pitch, since a surface may pad them beyond its width. A pixel
            // takes four bytes and the fourth is ignored.
            const uint8_t* p = px + y * s->pitch + x * 4;
            out.insert(out.end(), {p[0], p[1], p[2]});
        }
    // The surface belongs to this function once read; the samples are already copied out.
    SDL_FreeSurface(s);
    return out;
}

// Share of the sampled pixels that differ clearly between two frames.
double Changed(const std::vector<int>& a, const std::vector<int>& b) {
    // Frames of unequal size have no matching pixels, and an empty one would lead to a division by
    // zero. The answer 0 means "nothing changed", which fails the tests' lower bounds.
    if (a.size() != b.size() || a.empty()) return 0;
    int changed = 0;
    // Steps by whole pixels. The three channel differences are summed: 20 + 20 + 20 is 60 and does
    // not count, 21 + 20 + 20 does.
    for (size_t i = 0; i < a.size(); i += 3)
        if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 60)
            ++changed;
    // Three ints make a pixel, so 300 ints with 20 changes give 20 / 100 = 0.2. Dividing by 3.0
    // keeps the fraction.
    return changed / (a.size() / 3.0);
}

void Keep(const char* name) {
    // Without the variable nothing is written and the test runs as usual. A failed save is
    // reported but does not stop the test.
    const char* dir = std::getenv("HT_SCREENS_DIR");
    if (!dir) return;
    std::string error;
    EXPECT_TRUE(Unwrap(engine::RenderDevice::SavePng((std::filesystem::path(dir) / name).string()), error))
        << error;
}

class Screens : public testing::Test {
protected:
    void SetUp() override {
        engine::PlatformOptions o;
        o.headless = true;
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
    }
    void TearDown() override { engine::Platform::Shutdown(); }

    // Must be set before RunUntil or RunUntilKeepingLast is called, as both read its state before
    // drawing a frame.
    Game* game = nullptr;
    bool RunUntil(STATE s, double seconds) {
        // The state is checked before a frame is run, so a state already reached costs no frames.
        // The check after the loop catches one reached in the last frame.
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (game->State() == s) return true;
            Engine::Frame(kDt);
            // Going on to another level can bring a new Game object, so the pointer is refreshed
            // after the frame.
            if (Game* g = engine::FindObjectOfType<Game>()) game = g;
        }
        return game->State() == s;
    }
    // As RunUntil, keeping the centre of the last frame before the state was reached.
    bool RunUntilKeepingLast(STATE s, double seconds, std::vector<int>& last) {
        for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
            if (game->State() == s) return true;
            // Overwritten until the state arrives, so the picture left is from just before the
            // change. If the state already holds on entry, `last` keeps what the caller passed.
            // Unlike RunUntil, this helper does not look for a new Game.
            last = Centre();
            Engine::Frame(kDt);
        }
        return game->State() == s;
    }
};

TEST_F(Screens, EachStateOfTheLevelShowsItsOwnScreen) {
    AutoPlayer* bot = AutoPlayer::Install(false);
    LevelManager::SetLevel(2);
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("piratebay"), error)) << error;
    game = engine::FindObjectOfType<Game>();
    ASSERT_TRUE(RunUntil(STATE::IDLE, 60)) << "state " << static_cast<int>(game->State());
    Engine::RunFrames(20 * 60, kDt);  // the bot plays a while
    // Twenty seconds of play may already have brought the herd to the beach, so either state is
    // accepted as the playing picture.
    ASSERT_TRUE(game->State() == STATE::IDLE || game->State() == STATE::STORMING_BEACH);
    const std::vector<int> play = Centre();
    Keep("play.png");

    engine::DestroyImmediate(bot->gameObject());  // the rest is driven by hand
    game->OnPause();
    Engine::RunFrames(3, kDt);
    ASSERT_EQ(game->State(), STATE::PAUSED);
    const std::vector<int> paused = Centre();
    Keep("pause.png");
    EXPECT_GT(Changed(paused, play), 0.15) << "the pause menu covers the level";

    game->OnResume();
    Engine::RunFrames(2, kDt);
    // Reaching the target by hand replaces the long growth of the herd; the game must notice it
    // within a second.
    game->GetPlayer()->AllHerdSize = LevelManager::TargetHerdSize();
    ASSERT_TRUE(RunUntil(STATE::STORMING_BEACH, 1));
    std::vector<int> before;
    ASSERT_TRUE(RunUntilKeepingLast(STATE::SHOWING_LEVEL_COMPLETE, 120, before));
    // Half a second for the panel to come in before it is compared with the last frame of play.
    Engine::RunFrames(30, kDt);
    Keep("level_complete.png");
    EXPECT_GT(Changed(Centre(), before), 0.15) << "the level-complete panel is up";

    game->OnNextLevel(0);
    // The second wait starts if LIMBO was not seen within 5 seconds. Either state shows that the
    // old level has been left, so the IDLE awaited next belongs to the new one.
    ASSERT_TRUE(RunUntil(STATE::LIMBO, 5) || RunUntil(STATE::LOADING_SPRITES, 5));
    ASSERT_TRUE(RunUntil(STATE::IDLE, 60));
    Engine::RunFrames(90, kDt);
    // With its cells gone the herd is lost, and game over must follow within 5 seconds.
    for (auto* c : game->GetPlayer()->Cells()) engine::Destroy(c->gameObject());
    ASSERT_TRUE(RunUntilKeepingLast(STATE::SHOWING_GAME_OVER, 5, before));
    Engine::RunFrames(30, kDt);
    Keep("game_over.png");
    EXPECT_GT(Changed(Centre(), before), 0.15) << "the game-over panel is up";
}

}  // namespace
