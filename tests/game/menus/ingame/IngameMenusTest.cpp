// The in-game menus and the loading-screen pieces, on the real templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"
#include "game/language/Texts.h"
#include "game/menus/GameOverMenu.h"
#include "game/menus/LanguageMenu.h"
#include "game/menus/LoadingDots.h"
#include "game/menus/RandomHint.h"
#include "game/menus/RandomQuote.h"
#include "game/ui/Touch.h"

using engine::Engine;
using engine::GameObject;
using Kestrum::Language::Texts;
using Kestrum::UI::Touch;

namespace {

// Spawns the real menu templates, feeds them taps, keys and seeded random draws, and steps the
// engine by hand to see on which step each reaction comes. Taps go straight to a button's OnUp
// event with the button's ID, and most reactions wait for the menu's next update. The random
// generator, input, selected skin, language and time scale are global, so each test sets what it
// depends on first. This fixed step of a sixtieth of a second turns frame counts into known times.
constexpr double kDt = 1.0 / 60.0;

// A missing template is recorded as a failure with its path and gives null.
GameObject* Spawn(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    EXPECT_TRUE(prefab) << path;
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}

GameObject* Child(GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// Always sends ID 0, which is right for the back button; the flag buttons have to be invoked with
// their own ID instead.
void Click(GameObject* root, const std::string& path) {
    Child(root, path)->GetComponent<Touch>()->OnUp.Invoke(0);
}

TEST(GameOverMenu, SetUIFillsThePanelPerMode) {
    GameObject* root = Spawn("Prefabs/Menus/Ingame/GameOverMenu");
    auto* menu = root->GetComponent<GameOverMenu>();
    // A text of "-" in a row means that SetUI must leave that field alone in this mode.
    struct Case {
        GAME_MODE mode;
        bool won;
        // title, cleared, score label + value, time label + value
        bool title, cleared, score, time;
        const char* scoreText;
        const char* timeText;
    };
    // A win in GIGANTICUS swaps the title for the cleared text and shows the time; a loss shows
    // the title and neither value. SURVIVAL shows its time even when lost.
    const std::vector<Case> cases = {
        {GAME_MODE::EAT, false, true, false, true, false, "0", "-"},
        {GAME_MODE::GIGANTICUS, true, false, true, false, true, "-", "01:23"},
        {GAME_MODE::GIGANTICUS, false, true, false, false, false, "-", "-"},
        {GAME_MODE::SURVIVAL, false, true, false, false, true, "-", "01:23"},
    };
    auto on = [&](const char* p) { return Child(root, p)->activeSelf(); };
    auto text = [&](const char* p) { return Child(root, p)->GetComponent<engine::TextMesh>()->text; };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.won);
        // The marker goes in before every call, so a value left over from the previous case cannot
        // pass for one written now.
        Child(root, "Panel/ScoreValue")->GetComponent<engine::TextMesh>()->text = "-";
        Child(root, "Panel/TimeValue")->GetComponent<engine::TextMesh>()->text = "-";
        menu->SetUI(c.mode, c.won, 0, "01:23", true);
        EXPECT_EQ(on("Panel/Title"), c.title);
        EXPECT_EQ(on("Panel/Cleared"), c.cleared);
        EXPECT_EQ(on("Panel/ScoreLabel"), c.score);
        EXPECT_EQ(on("Panel/ScoreValue"), c.score);
        EXPECT_EQ(on("Panel/TimeLabel"), c.time);
        EXPECT_EQ(on("Panel/TimeValue"), c.time);
        EXPECT_EQ(text("Panel/ScoreValue"), c.scoreText);
        EXPECT_EQ(text("Panel/TimeValue"), c.timeText);
    }

    // Gold rush changes only the buttons.
    menu->SetUI(GAME_MODE::EAT, false, 7, "", true);
    // Passes a win and a score of 99, yet the title and the 7 from the EAT call before it must
    // still be there.
    menu->SetUI(GAME_MODE::GOLD_RUSH, true, 99, "9:99", false);
    EXPECT_TRUE(on("Panel/Title"));
    EXPECT_TRUE(on("Panel/ScoreValue"));
    EXPECT_EQ(text("Panel/ScoreValue"), "7");
    EXPECT_FALSE(on("Panel/Restart"));
    EXPECT_FALSE(on("Panel/MainMenu"));
}

// A language menu whose two events are written to one log, so tests can check their order as well
// as their number. The handlers capture this, so a rig has to stay where it was built.
struct LanguageRig {
    GameObject* root = Spawn("Prefabs/Menus/Ingame/LanguageMenu");
    // Declared after root because members are initialised in that order and this one reads it.
    LanguageMenu* menu = root->GetComponent<LanguageMenu>();
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    LanguageRig() {
        subs.push_back(menu->OnBack.Attach([this] { log.push_back("back"); }));
        subs.push_back(menu->OnLanguageSelected.Attach([this] { log.push_back("selected"); }));
        // Started only after both handlers are attached, so no event can be missed.
        menu->Go();
        Engine::RunFrames(2, kDt);
    }
    void Show(LanguageMenu::VIEW view) {
        menu->Show(true, view);
        Engine::RunFrames(1, kDt);
    }
};

TEST(LanguageMenu, EachFlagSetsItsLanguage) {
    LanguageRig r;
    r.Show(LanguageMenu::VIEW::DEFAULT);
    const std::vector<std::pair<const char*, Texts::LANGUAGE>> flags = {
        {"English", Texts::LANGUAGE::ENGLISH},       {"Russian", Texts::LANGUAGE::RUSSIAN},
        {"Spanish", Texts::LANGUAGE::SPANISH},       {"French", Texts::LANGUAGE::FRENCH},
        {"German", Texts::LANGUAGE::GERMAN},         {"Dutch", Texts::LANGUAGE::DUTCH},
        {"Italian", Texts::LANGUAGE::ITALIAN},       {"Chinese", Texts::LANGUAGE::CHINESE},
        {"Portuguese", Texts::LANGUAGE::PORTUGUESE}, {"Korean", Texts::LANGUAGE::KOREAN}};
    for (auto& [flag, language] : flags) {
        auto* touch = Child(r.root, std::string("Grid/") + flag)->GetComponent<Touch>();
        touch->OnUp.Invoke(touch->ID);
        // No step has run since the tap: the language changes at once, while the selected event
        // waits for the menu's update.
        EXPECT_EQ(Texts::CurrentLanguage(), language) << flag;
    }
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(r.log, std::vector<std::string>{"selected"}) << "one pending choice, acted on once";
}

TEST(LanguageMenu, BackComesFirstAndTheChoiceFollowsOnTheNextShownStep) {
    LanguageRig r;
    r.Show(LanguageMenu::VIEW::DEFAULT);
    Click(r.root, "Grid/Back");  // ID 0
    auto* french = Child(r.root, "Grid/French")->GetComponent<Touch>();
    french->OnUp.Invoke(french->ID);
    // Both taps are pending now. This step reports back alone; the handler here only logs, so the
    // menu stays shown and the next step can report the choice.
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.log, std::vector<std::string>{"back"});
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.log, (std::vector<std::string>{"back", "selected"}));
}

TEST(LanguageMenu, WithoutBackButtonTheBackKeyIsIgnoredButAChoiceStillReports) {
    LanguageRig r;
    r.Show(LanguageMenu::VIEW::NO_BACK_BUTTON);
    EXPECT_FALSE(Child(r.root, "Grid/Back")->activeSelf());
    engine::Input::ScriptKeyDown(engine::KeyCode::Escape);
    Engine::RunFrames(1, kDt);
    // Released here so that the press further down is a new one and not the same key still held.
    engine::Input::ScriptKeyUp(engine::KeyCode::Escape);
    Engine::RunFrames(2, kDt);
    EXPECT_TRUE(r.log.empty());
    auto* dutch = Child(r.root, "Grid/Dutch")->GetComponent<Touch>();
    dutch->OnUp.Invoke(dutch->ID);
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.log, std::vector<std::string>{"selected"});

    // The default view brings the back button back, and the back key works again.
    r.menu->Show(false);
    Engine::RunFrames(1, kDt);
    r.Show(LanguageMenu::VIEW::DEFAULT);
    EXPECT_TRUE(Child(r.root, "Grid/Back")->activeSelf());
    engine::Input::ScriptKeyDown(engine::KeyCode::Escape);
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.log, (std::vector<std::string>{"selected", "back"}));
}

TEST(LanguageMenu, AChoicePendingAtAHideIsActedOnAtTheNextShow) {
    LanguageRig r;
    r.Show(LanguageMenu::VIEW::DEFAULT);
    auto* german = Child(r.root, "Grid/German")->GetComponent<Touch>();
    german->OnUp.Invoke(german->ID);
    r.menu->Show(false);  // hidden on the same step, before acting on the choice
    Engine::RunFrames(3, kDt);
    // Hiding suppresses the event but does not drop the choice, which stays pending until the menu
    // is shown.
    EXPECT_TRUE(r.log.empty());
    EXPECT_FALSE(Child(r.root, "Grid")->activeSelf());
    r.Show(LanguageMenu::VIEW::DEFAULT);
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.log, std::vector<std::string>{"selected"});
}

// Seeds whose first draw lands in a band, found by asking the generator itself.
int SeedDrawing(float lo, float hi) {
    // The band excludes lo and includes hi, so neighbouring bands do not overlap. If no seed below
    // 100000 fits, the result is -1, which the caller's assert catches.
    for (int seed = 1; seed < 100000; ++seed) {
        engine::Random::InitState(seed);
        float r = engine::Random::value();
        if (r > lo && r <= hi) return seed;
    }
    return -1;
}

TEST(RandomHint, PicksByTheDrawAndAlwaysTheSecondForSkinSix) {
    struct Case {
        float lo, hi;
        int skin;
        int hint;      // 1..3
        bool loading;  // the loading text stays on
    };
    // For skin 0 a draw of 0.5 picks hint 1, 0.9 picks hint 2 and 0.2 picks hint 3, the one that
    // keeps the loading text. For skin 6 the same 0.5 or 0.2 gives hint 2.
    const std::vector<Case> cases = {
        {0.66f, 1.0f, 0, 2, false}, {0.33f, 0.66f, 0, 1, false}, {0.0f, 0.33f, 0, 3, true},
        {0.0f, 0.33f, 6, 2, false}, {0.33f, 0.66f, 6, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lo) + " skin " + std::to_string(c.skin));
        Loadout::SetSkin(c.skin);
        int seed = SeedDrawing(c.lo, c.hi);
        ASSERT_GE(seed, 0);
        // The search has already used up this seed's first draw, so the generator is seeded again;
        // nothing may draw between here and the hint screen.
        engine::Random::InitState(seed);
        GameObject* root = Spawn("Prefabs/Menus/Ingame/HintScreen");
        root->SetActive(true);
        Engine::RunFrames(1, kDt);
        for (int h = 1; h <= 3; ++h)
            EXPECT_EQ(Child(root, "Hint" + std::to_string(h))->activeSelf(), h == c.hint) << "hint " << h;
        EXPECT_EQ(Child(root, "Loading")->activeSelf(), c.loading);
        // Removed at once, so the next case runs with just its own hint screen.
        engine::DestroyImmediate(root);
    }
}

TEST(RandomQuote, QuotesRotateThroughTheProcessAndTheNinthIsTheFirst) {
    std::vector<std::string> shown;
    // Each pass makes a new object, so the position in the list must live outside the component.
    // Nine passes cover eight quotes and the wrap: shown[8] is shown[0] again. The checks by index
    // also need the rotation to be at its start when the test begins.
    for (int i = 0; i < 9; ++i) {
        auto* q = GameObject::Create("quote");
        auto* mesh = q->AddComponent<engine::TextMesh>();
        // The target text is set before the first step, so the component has somewhere to write
        // when it starts.
        q->AddComponent<RandomQuote>()->quote = mesh;
        Engine::RunFrames(1, kDt);
        shown.push_back(mesh->text);
    }
    EXPECT_EQ(shown[0], "柯舟我吃定了！！");
    EXPECT_EQ(shown[1], "我比你们\n跑的都快！");
    EXPECT_EQ(shown[7], "村口集合，\n自带水泥！");
    EXPECT_EQ(shown[8], shown[0]);
}

TEST(LoadingDots, CycleOnTheUnscaledClockEvenAtTimeScaleZero) {
    GameObject* root = Spawn("Prefabs/Menus/Ingame/LoadingScreen");
    root->SetActive(true);
    auto* dots = Child(root, "Dots")->GetComponent<engine::TextMesh>();
    // At scale 0 a scaled clock would stand still and the dots would stay at ".".
    engine::Time::timeScale = 0.0f;
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        // 31 frames are about 0.517 s, so each pass crosses one half-second change with a margin
        // for rounding. The samples fall at about 0.02, 0.53, 1.05 and 1.57 s, giving one, two,
        // three and again one dot.
        Engine::RunFrames(i == 0 ? 1 : 31, kDt);  // a little over 0.5 s of real time
        seen.push_back(dots->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{".", "..", "...", "."}));
}

}  // namespace
