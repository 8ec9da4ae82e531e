// Speech bubbles: when they speak, what they say, how often, and which bubble draws on top.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"
#include "game/language/Texts.h"
#include "game/level/island/IslandFixture.h"
#include "game/level/taunts/Taunt.h"

using namespace engine;
using Kestrum::Language::Texts;
using TEXTS = Taunt::TEXTS;

namespace {

class TauntTest : public IslandTest {
protected:
    Taunt* taunt = nullptr;
    // A bubble with `settings` (extra JSON fields) and a log of the lines it shows.
    void MakeTaunt(const std::string& settings) {
        // The settings are pasted in behind the last fixed field, so they must be empty or begin
        // with a comma. The bubble starts inactive, which makes its first appearance count as a
        // change from hidden to shown.
        GameObject* go = Make("Bubble", R"({"name": "Speaker", "components": [{"type": "Taunt",
            "_bubble": "Bubble", "_bubbleSprite": "Bubble", "_text": "Bubble/Text")" +
                                            settings + R"(}],
            "children": [{"name": "Bubble", "active": false, "components": [{"type": "SpriteRenderer"}],
                          "children": [{"name": "Text", "components": [{"type": "TextMesh"}]}]}]})");
        // Calling this twice in a test points the helpers at the newest speaker.
        taunt = go->GetComponent<Taunt>();
    }
    // Returns the text whether or not the bubble is visible, so callers check BubbleShown first.
    std::string Shown() const {
        return taunt->transform()->Find("Bubble/Text")->gameObject()->GetComponent<TextMesh>()->text;
    }
    // Runs `seconds` and returns the lines in the order they were put up.
    std::vector<std::string> Lines(float seconds) {
        std::vector<std::string> lines;
        bool was = false;
        // A line is recorded when the bubble goes from hidden to shown between two samples. A gap
        // shorter than the 0.05 second step would merge two lines into one, and a bubble already
        // up when the call begins is counted as a new line.
        for (float t = 0; t < seconds; t += 0.05f) {
            Frames(1, 0.05);
            bool shown = taunt->BubbleShown();
            if (shown && !was) lines.push_back(Shown());
            was = shown;
        }
        return lines;
    }
};

TEST_F(TauntTest, MuteSpeakerNeverSpeaks) {
    MakeTaunt(R"(, "_chanceToBeMute": 1)");
    // An explicit request does not wake a speaker that came out mute, and its state is already
    // final.
    taunt->Speak();
    EXPECT_TRUE(Lines(10).empty());
    EXPECT_EQ(taunt->State(), Taunt::STATE::DONE);
}

TEST_F(TauntTest, LimitAndUnlimited) {
    MakeTaunt(R"(, "_maxTaunts": 3, "_tauntRateMin": 0.2, "_tauntRateMax": 0.3, "_tauntTime": 0.3)");
    // The short times leave room for far more than three lines in 20 seconds, as the second
    // speaker shows with at least ten, so the limit is what stops this one.
    EXPECT_EQ(Lines(20).size(), 3u);
    EXPECT_EQ(taunt->State(), Taunt::STATE::DONE);
    MakeTaunt(R"(, "_tauntRateMin": 0.2, "_tauntRateMax": 0.3, "_tauntTime": 0.3)");
    EXPECT_GE(Lines(20).size(), 10u);
}

TEST_F(TauntTest, TwoLineListAlternatesStrictly) {
    // Skin 6 selects a list of two lines, 09 and 10. It is set before the speaker exists, so it is
    // in place whenever the list is looked up.
    Loadout::SetSkin(6);
    MakeTaunt(R"(, "_mode": "ZOMBIE", "_tauntRateMin": 0.1, "_tauntRateMax": 0.2, "_tauntTime": 0.2)");
    std::vector<std::string> lines = Lines(20);
    ASSERT_GE(lines.size(), 8u);
    std::set<std::string> seen(lines.begin(), lines.end());
    EXPECT_EQ(seen, (std::set<std::string>{Texts::Get(TEXTS::ZOMBIE_TAUNT_09),
                                           Texts::Get(TEXTS::ZOMBIE_TAUNT_10)}));
    // With two lines to choose from, no immediate repeat means strict alternation. A free random
    // choice would repeat itself almost surely within this many lines.
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_NE(lines[i], lines[i - 1]) << i;
}

TEST_F(TauntTest, ZombieListsBySkinWithUnknownSkinsSpeakingTheStandardLines) {
    struct Case {
        int skin;
        TEXTS first;
    };
    // Skins 0 and 2 speak the standard lines, 3 and 7 have their own pairs. Numbers without a
    // list, whether negative, 8 or 1000, get the standard pair instead of an index outside the
    // table.
    for (Case c :
         {Case{0, TEXTS::ZOMBIE_TAUNT_01}, Case{2, TEXTS::ZOMBIE_TAUNT_01}, Case{3, TEXTS::ZOMBIE_TAUNT_03},
          Case{7, TEXTS::ZOMBIE_TAUNT_11}, Case{8, TEXTS::ZOMBIE_TAUNT_01}, Case{-1, TEXTS::ZOMBIE_TAUNT_01},
          Case{1000, TEXTS::ZOMBIE_TAUNT_01}}) {
        const auto& lines = Taunt::Lines(Taunt::MODE::ZOMBIE, c.skin);
        // Stops the test before the element access below if the list has another size.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.first) << "skin " << c.skin;
    }
    EXPECT_EQ(Taunt::Lines(Taunt::MODE::PIRATE, 0).size(), 15u);
    EXPECT_EQ(Taunt::Lines(Taunt::MODE::RUNAWAY_PIRATE, 0).front(), TEXTS::PIRATE_SCREAM_01);
    EXPECT_EQ(Taunt::Lines(Taunt::MODE::CHICKEN, 0).back(), TEXTS::ANIMAL_TAUNT_04);
    EXPECT_EQ(Taunt::Lines(Taunt::MODE::PIG, 0).front(), TEXTS::ANIMAL_TAUNT_01);
}

TEST_F(TauntTest, ManualSpeakerWaitsForARequestThenSpeaksSoon) {
    MakeTaunt(R"(, "_control": "MANUAL", "_tauntRateMin": 0.1, "_tauntRateMax": 0.2)");
    EXPECT_TRUE(Lines(5).empty());
    for (int i = 0; i < 10; ++i) taunt->Speak();  // many requests are one
    // The loop gives up after three seconds, so a speaker that stays silent fails the next check
    // instead of hanging the test.
    float asked = Now();
    while (!taunt->BubbleShown() && Now() - asked < 3) Frames(1, 0.02);
    EXPECT_TRUE(taunt->BubbleShown());
    EXPECT_LE(Now() - asked, 1.55f);
    // Runs on for five more seconds, so that any request still queued from the ten would show up
    // as a second taunt.
    Lines(5);
    EXPECT_EQ(taunt->TimesTaunted(), 1);
}

TEST_F(TauntTest, LaterBubblesDrawAboveEarlierOnesAndTheOrderWraps) {
    MakeTaunt("");
    auto* picture = taunt->transform()->Find("Bubble")->gameObject()->GetComponent<SpriteRenderer>();
    std::vector<int> orders;
    // The orders 4 to 30 in steps of 2 are 14 values, so the fifteenth bubble is the one that
    // wraps back to 4. No bubble may be put up before this loop, or the first order would not be
    // 4.
    for (int i = 0; i < 15; ++i) {
        // Called directly, past the waiting and the limits, so each round puts up exactly one
        // bubble.
        taunt->TauntText();
        orders.push_back(picture->sortingOrder);
    }
    std::vector<int> expected;
    for (int o = 4; o <= 30; o += 2) expected.push_back(o);
    expected.push_back(4);
    EXPECT_EQ(orders, expected);
    EXPECT_TRUE(taunt->BubbleShown());
}

}  // namespace
