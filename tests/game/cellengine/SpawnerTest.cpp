// The persisted tunables, the spawn tuning screen with its text fields, and the free-roaming
// spawner: what it spawns, how it sizes cells and how it cleans up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellFixture.h"
#include "game/cellengine/CellSpawner.h"
#include "game/cellengine/GameSettings.h"
#include "game/ui/Slider.h"
#include "game/ui/TextField.h"

using namespace Kestrum::CellEngine;
using engine::PlayerPrefs;

namespace {

class Tunables : public CellTest {};

TEST_F(Tunables, DefaultsAndPersistence) {
    struct Case {
        // The table holds accessor functions and not references, so each use asks for the setting
        // again and no reference has to outlive a reset.
        GameSettings::GameSetting& (*setting)();
        const char* key;
        float value;
    };
    // The seven group shares add up to 1.00 (0.2 + 0.26 + 0.19 + 0.15 + 0.13 + 0.05 + 0.02). The
    // tuning screen test relies on this for its first total, so changing one default means
    // balancing the others.
    const Case cases[] = {
        {&GameSettings::SpawnInterval, "SPAWN_INTERVAL", 0.15f},
        {&GameSettings::CellsPerInterval, "CELL_PER_INTERVAL", 1},
        {&GameSettings::StartMass, "START_MASS", 100},
        {&GameSettings::TargetMass, "TARGET_MASS", 10000},
        {&GameSettings::MinSpeed, "MIN_SPEED", 1},
        {&GameSettings::MaxSpeed, "MAX_SPEED", 1.9f},
        {&GameSettings::PercentageOfSplitters, "SPLITTER_PERCENTAGE", 0.3f},
        {&GameSettings::SpawnGroup1, "SPAWN_GROUP_1", 0.2f},
        {&GameSettings::SpawnGroup2, "SPAWN_GROUP_2", 0.26f},
        {&GameSettings::SpawnGroup3, "SPAWN_GROUP_3", 0.19f},
        {&GameSettings::SpawnGroup4, "SPAWN_GROUP_4", 0.15f},
        {&GameSettings::SpawnGroup5, "SPAWN_GROUP_5", 0.13f},
        {&GameSettings::SpawnGroup6, "SPAWN_GROUP_6", 0.05f},
        {&GameSettings::SpawnGroup7, "SPAWN_GROUP_7", 0.02f},
        {&GameSettings::FallSpeedMass, "FALL_MASS", 3000},
        {&GameSettings::FallSpeedMax, "FALL_MAX", 1},
        {&GameSettings::FallSpeedMin, "FALL_MIN", 0.5f},
        {&GameSettings::RiseSpeedMass, "RISE_MASS", 3000},
        {&GameSettings::RiseSpeedMax, "RISE_MAX", 1},
        {&GameSettings::RiseSpeedMin, "RISE_MIN", 0.5f},
        {&GameSettings::SplitFactor, "SPLIT_FACTOR", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.setting().Key(), c.key);
        EXPECT_FLOAT_EQ(c.setting().Get(), c.value) << c.key;
        // The key is looked up after Get has run, which proves that a default is handed out
        // without being written to the store.
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << "reading stores nothing";
    }
    GameSettings::SpawnInterval().Set(0.5f);
    // Dropping the values held in memory forces the next Get to go to the stored preferences, so
    // the 0.5 can only come from there.
    GameSettings::ResetStatics();  // as after a restart
    EXPECT_FLOAT_EQ(GameSettings::SpawnInterval().Get(), 0.5f);
}

TEST_F(Tunables, OnlyFiniteValuesAreStoredOrRead) {
    // Writing straight to the preferences bypasses the check in Set and plants values that the
    // settings would have refused. Reading them must then fall back to the defaults, 0.15 and 1.
    PlayerPrefs::SetFloat("SPAWN_INTERVAL", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("CELL_PER_INTERVAL", std::numeric_limits<float>::infinity());
    GameSettings::ResetStatics();
    EXPECT_FLOAT_EQ(GameSettings::SpawnInterval().Get(), 0.15f);
    EXPECT_FLOAT_EQ(GameSettings::CellsPerInterval().Get(), 1.0f);
    // Set reports the refusal by returning false, and the previous value, here the default 100,
    // stays in force.
    EXPECT_FALSE(GameSettings::StartMass().Set(std::numeric_limits<float>::infinity()));
    EXPECT_FLOAT_EQ(GameSettings::StartMass().Get(), 100.0f);
}

TEST_F(Tunables, TuningScreenShowsTheTotalAndStoresWhatParses) {
    std::string fields;
    // Builds the children G0 to G6, the names that _cellGroups lists below. Each entry ends in a
    // comma because the Total child always follows it in the array.
    for (int i = 0; i < 7; ++i)
        fields += R"({"name": "G)" + std::to_string(i) +
                  R"(", "components": [{"type": "TextField", "Numeric": true}]},)";
    auto* screen = Make("Screen", R"({"name": "Screen", "components": [{"type": "GameSettings",
        "_cellGroups": ["G0", "G1", "G2", "G3", "G4", "G5", "G6"], "_total": "Total", "_splitters": "Splitters",
        "_interval": "Interval", "_cellsPerInterval": "Count", "_minSpeed": "Min", "_maxSpeed": "Max"}],
        "children": [)" + fields + R"(
          {"name": "Total", "components": [{"type": "TextMesh"}]},
          {"name": "Splitters", "components": [{"type": "TextField", "Numeric": true}]},
          {"name": "Interval", "components": [{"type": "TextField", "Numeric": true}]},
          {"name": "Count", "components": [{"type": "TextField", "Numeric": true}]},
          {"name": "Min", "components": [{"type": "TextField", "Numeric": true}]},
          {"name": "Max", "components": [{"type": "TextField", "Numeric": true}]}]})");
    // The fields hold the stored values only after the screen has had its first frame, so nothing
    // is read before this.
    Frames(1);
    auto field = [screen](const std::string& n) {
        return screen->transform()->Find(n)->GetComponent<Kestrum::UI::TextField>();
    };
    auto* total = screen->transform()->Find("Total")->GetComponent<engine::TextMesh>();
    // Shares are stored as fractions and shown as percentages with two decimals, so 0.26 reads
    // 26.00 and the splitter share 0.3 reads 30.00. The interval is no share and is shown
    // unscaled.
    EXPECT_EQ(field("G1")->Text(), "26.00");
    EXPECT_EQ(field("Interval")->Text(), "0.15");
    EXPECT_EQ(field("Splitters")->Text(), "30.00");
    EXPECT_EQ(total->text, "100.00%");
    EXPECT_EQ(total->color.g, 1.0f);
    EXPECT_EQ(total->color.r, 0.0f);

    // Type into the first group: focus, clear, type 21 and commit.
    field("G0")->Focus();
    field("G0")->SetText("");
    engine::Input::ScriptText("21");
    // The text and the Return key are both scripted before the frame, so that one frame must take
    // in the characters first and commit afterwards. In the other order the field would commit its
    // cleared text.
    engine::Input::ScriptKeyDown(engine::KeyCode::Return);
    Frames(1);
    // The key is released so that it does not count as held during later frames.
    engine::Input::ScriptKeyUp(engine::KeyCode::Return);
    EXPECT_FALSE(field("G0")->Focused());
    // The other six groups still add up to 80, so 21 gives 101.00% and the text turns from green
    // to red.
    EXPECT_EQ(total->text, "101.00%");
    EXPECT_EQ(total->color.r, 1.0f);
    // The commit divides by 100 on its way to the store, so the typed 21 becomes 0.21. The colour
    // only warns: a total other than 100% does not block storing.
    EXPECT_FLOAT_EQ(GameSettings::SpawnGroup1().Get(), 0.21f) << "stored although the total is off";

    field("Interval")->SetText("abc");  // not a number: the stored value stays
    auto* settings = screen->GetComponent<GameSettings>();
    // Calling OnSet directly sends the unreadable text through the storing step without any key
    // press.
    settings->OnSet(0);
    EXPECT_FLOAT_EQ(GameSettings::SpawnInterval().Get(), 0.15f);
}

TEST_F(Tunables, NumericFieldFiltersAndEditsWithTheKeys) {
    auto* go = Make("Field", R"({"name": "Field", "components": [{"type": "TextField", "Numeric": true}]})");
    auto* f = go->GetComponent<Kestrum::UI::TextField>();
    Frames(1);
    f->Focus();
    // The engine's text input mode follows the focus: it is on while the field is being edited and
    // must be off again once the field is left, as the last line checks.
    EXPECT_TRUE(engine::Input::textInputActive());
    // The characters are judged one at a time: the minus is accepted at the front, 1, 2, the first
    // point and 5 are kept, and a, the second point and x are dropped, which leaves -12.5.
    f->Type("-1a2.5.x");
    EXPECT_EQ(f->Text(), "-12.5") << "letters, a second point are refused";
    f->Type("-");
    EXPECT_EQ(f->Text(), "-12.5") << "a minus only in front";
    engine::Input::ScriptKeyDown(engine::KeyCode::Backspace);
    Frames(1);
    engine::Input::ScriptKeyUp(engine::KeyCode::Backspace);
    // A text ending in a point is allowed while editing, since refusing it would make it
    // impossible to delete or type a fraction one key at a time.
    EXPECT_EQ(f->Text(), "-12.");
    engine::Input::ScriptKeyDown(engine::KeyCode::Home);
    Frames(1);
    engine::Input::ScriptKeyUp(engine::KeyCode::Home);
    EXPECT_EQ(f->Caret(), 0);
    std::string committed;
    auto sub = f->OnEndEdit.Attach([&](const std::string& t) { committed = t; });
    engine::Input::ScriptKeyDown(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_FALSE(f->Focused());
    // Leaving with Escape brings back the text from before the focus, which was empty here, and
    // not the edited -12. of the steps above.
    EXPECT_EQ(f->Text(), "") << "Escape leaves without the edit";
    EXPECT_FALSE(engine::Input::textInputActive());
}

TEST_F(Tunables, SliderClampsRoundsAndFollowsPointerAndKeys) {
    auto* go = Make("Slider", R"({"name": "Slider", "components": [{"type": "Slider", "Min": 1, "Max": 5,
        "Step": 1, "WholeNumbers": true, "TrackHalfWidth": 2, "_handle": "Handle"}],
        "children": [{"name": "Handle"}]})");
    auto* slider = go->GetComponent<Kestrum::UI::Slider>();
    std::vector<float> changes;
    auto sub = slider->OnValueChanged.Attach([&](float v) { changes.push_back(v); });
    Frames(1);
    slider->SetValue(3.4f);
    slider->SetValue(99);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    // 3.4 is rounded to 3, 99 is clamped to the upper bound 5, and NaN, which no comparison could
    // clamp, becomes the lower bound 1. Each call changes the value, so each one raises the event
    // once.
    EXPECT_EQ(changes, (std::vector<float>{3, 5, 1}));
    // Value 1 is the lower bound and puts the handle at the left end, minus the half width of 2.
    EXPECT_FLOAT_EQ(go->transform()->Find("Handle")->localPosition().x, -2.0f);
    EXPECT_FLOAT_EQ(slider->ValueAt(0), 3.0f) << "the middle of the track";
    engine::PointerEvent press;
    press.worldPosition = {1.0f, 0, 0};  // three quarters along
    // The track runs from -2 to 2, so x = 1 is (1 + 2) / 4 = 0.75 of the way, and 1 + 0.75 * 4
    // gives 4.
    slider->OnPointerDown(press);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    slider->OnPointerUp(press);
    // The press has given the slider the focus and the release does not take it away, so the arrow
    // key adds one Step and moves 4 to 5.
    engine::Input::ScriptKeyDown(engine::KeyCode::RightArrow);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f) << "keys move it while it has the focus";
}

// Gives each test a spawner on an otherwise bare object. The clock is static, so it is fixed
// before the spawner is created, and the statics are reset in TearDown so that one test cannot
// influence the next.
class Spawner : public CellTest {
protected:
    CellSpawner* spawner = nullptr;
    void SetUp() override {
        CellTest::SetUp();
        CellSpawner::SetClock([] { return 1234u; });  // a seeded run repeats itself
        spawner = engine::GameObject::Create("Spawner")->AddComponent<CellSpawner>();
    }
    void TearDown() override {
        CellSpawner::ResetStatics();
        CellTest::TearDown();
    }
    static int Count(const std::string& prefix) {
        int n = 0;
        for (auto* c : engine::FindObjectsOfType<Cell>())
            n += c->gameObject()->name.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_F(Spawner, BandSharesDecideTheMass) {
    // The whole share goes to index 2, so every draw has to fall in that band, 101 to 200 with
    // both ends allowed. Any mass outside it would mean that a band with share 0 was picked.
    const float shares[7] = {0, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i) GameSettings::SpawnGroup(i).Set(shares[i]);
    Frames(1);
    for (int i = 0; i < 500; ++i) {
        float m = spawner->BandMass();
        ASSERT_GE(m, 101.0f);
        ASSERT_LE(m, 200.0f);
    }
}

TEST_F(Spawner, AboutOneSpawnInTenIsAMoneyBoxAndCellsCarryTheirAI) {
    GameSettings::SpawnInterval().Set(0.02f);
    GameSettings::CellsPerInterval().Set(5);
    GameSettings::PercentageOfSplitters().Set(0);
    Frames(1);
    spawner->Go();
    // At five cells a batch, the 150 expected below need at least 30 batches within these 41
    // frames.
    Frames(41);
    int money = Count("MoneyBox"), cells = Count("AICell"), splitters = Count("Splitter");
    int all = money + cells + splitters;
    EXPECT_EQ(splitters, 0);
    EXPECT_GE(all, 150);
    // With 150 spawns and a chance of 0.1, one standard deviation of the share is about 0.024, so
    // the tolerance of 0.05 is about two of them. The fixed clock is what keeps such a margin from
    // failing now and then.
    EXPECT_NEAR(double(money) / all, 0.1, 0.05);
    for (auto* ai : engine::FindObjectsOfType<CellAI>()) {
        // The speed limits were not set in this test, so the AI must have received the defaults of
        // MIN_SPEED and MAX_SPEED.
        EXPECT_EQ(ai->MinSpeed(), 1.0f);
        EXPECT_FLOAT_EQ(ai->MaxSpeed(), 1.9f);
    }
}

TEST_F(Spawner, StoredTunablesAreClampedToSaneRanges) {
    GameSettings::SpawnInterval().Set(0);
    // The settings accept these values because they are finite; the limits are applied by the
    // spawner when it reads them. Without them a zero interval would leave no time between
    // batches, and a single batch would ask for a billion cells.
    GameSettings::CellsPerInterval().Set(1e9f);
    Frames(1);
    EXPECT_EQ(spawner->CellsPerBatch(), CellSpawner::MaxCellsPerInterval);
    EXPECT_FLOAT_EQ(spawner->Interval(), CellSpawner::MinInterval);
}

TEST_F(Spawner, CleanUpRemovesOneInactiveCellPerFrameAndForgetsGoneOnes) {
    // The long interval keeps a second batch from arriving during the ten counted frames, where it
    // would raise the tracked number again.
    GameSettings::SpawnInterval().Set(1);
    GameSettings::CellsPerInterval().Set(11);
    Frames(1);
    spawner->Go();
    ASSERT_TRUE(RunUntil([this] { return spawner->TrackedCount() == 11; }, 60));
    auto cells = engine::FindObjectsOfType<CellAI>();
    // Stops the test if the count is off, since the steps below use index 10 directly.
    ASSERT_EQ(cells.size(), 11u);
    engine::Destroy(cells[10]->gameObject());  // removed by something else: the entry must go
    for (int i = 0; i < 10; ++i) cells[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    for (int k = 1; k <= 10; ++k) {
        Frames(1);
        // The first frame takes the count from 11 to 9: the destroyed cell's entry is dropped and
        // one inactive cell is removed as well. Forgetting a gone cell therefore does not use up
        // that frame's one removal, and the tenth frame reaches 0.
        EXPECT_EQ(spawner->TrackedCount(), 10 - k) << "one inactive cell per frame";
    }
}

}  // namespace
