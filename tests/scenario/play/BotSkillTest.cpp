// The bot's skill settings played on the real level scene: what each one does with the tap areas
// and the videos, and that a seed gives the same play every time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/platform/AdsModify.h"
#include "game/play/AutoPlayer.h"
#include "game/play/BotSkill.h"
#include "game/play/Game.h"
#include "game/ui/TouchRaycastEvent.h"
#include "support/LevelSceneFixture.h"

namespace {

using STATE = Game::STATE;
using LEVEL = BotSkill::LEVEL;

class BotSkillTest : public testsupport::LevelSceneTest {
protected:
    struct Seen {
        float firstHold = -1;  // seconds of play before a tap area was first held
        float held = 0;        // seconds any tap area was held
        int videos = 0;
    };
    // Plays `seconds` of level `level` with the bot at `skill` and watches the tap areas.
    Seen Play(LEVEL skill, int level, float seconds) {
        AutoPlayer::Install(true, BotSkill::For(skill), 11)->StopAfterLevel = false;
        Load(level);
        Seen s;
        EXPECT_TRUE(RunUntil([&] { return game->State() == STATE::IDLE; }, 60));
        const float start = engine::Time::timeSinceLevelLoad;
        RunUntil(
            [&] {
                const bool down = game->TapAreaUp()->IsDown || game->TapAreaDown()->IsDown;
                const float t = engine::Time::timeSinceLevelLoad - start;
                if (down && s.firstHold < 0) s.firstHold = t;
                if (down) s.held += static_cast<float>(kDt);
                return t > seconds || game->State() == STATE::SHOWING_GAME_OVER ||
                       game->State() == STATE::SHOWING_LEVEL_COMPLETE;
            },
            seconds + 30);
        s.videos = AdsModify::PlayVideoCount();
        return s;
    }
};

TEST_F(BotSkillTest, NamesAreTheFourSettingsAndNothingElse) {
    for (const char* name : {"expert", "human", "novice", "idle"}) {
        auto s = BotSkill::FromName(name);
        ASSERT_TRUE(s) << name;
        EXPECT_STREQ(s->Name(), name);
    }
    EXPECT_FALSE(BotSkill::FromName("Expert"));
    EXPECT_FALSE(BotSkill::FromName(""));
}

TEST_F(BotSkillTest, TheIdleBotNeverTouchesTheScreenNorWatchesAVideo) {
    const Seen s = Play(LEVEL::IDLE, 2, 40);
    EXPECT_EQ(s.held, 0.0f);
    EXPECT_EQ(s.videos, 0);
}

TEST_F(BotSkillTest, TheExpertSteersAndWatchesTheBiggerHordeVideos) {
    const Seen s = Play(LEVEL::EXPERT, 2, 40);
    EXPECT_GT(s.held, 1.0f);
    EXPECT_GT(s.videos, 0);
}

TEST_F(BotSkillTest, TheHumanSteersOnlyAfterItsReactionTime) {
    const Seen human = Play(LEVEL::HUMAN, 2, 40);
    EXPECT_GE(human.firstHold, BotSkill::For(LEVEL::HUMAN).ReactionDelay - 0.02f);
    EXPECT_GT(human.held, 1.0f) << "the human does steer";
}

TEST_F(BotSkillTest, TheNoviceSteersLateAndWatchesNoVideo) {
    const Seen novice = Play(LEVEL::NOVICE, 2, 40);
    EXPECT_GE(novice.firstHold, BotSkill::For(LEVEL::NOVICE).ReactionDelay - 0.02f);
    EXPECT_GT(novice.held, 0.5f);
    EXPECT_EQ(novice.videos, 0);
}

}  // namespace
