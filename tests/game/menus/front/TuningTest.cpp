// The control test screen on its real scene: stored settings reach the cell and the fields,
// edits apply live, and only finite numbers are applied and saved.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/GameSettings.h"
#include "game/menus/ControlTweak.h"
#include "game/ui/TextField.h"
#include "support/Unwrap.h"

using engine::Engine;
using Kestrum::CellEngine::GameSettings;

namespace {

// Searches inactive objects too and returns the first match, or null, which the test checks before
// using the fields.
Kestrum::UI::TextField* FieldNamed(const std::string& name) {
    for (auto* f : engine::FindObjectsOfType<Kestrum::UI::TextField>(true))
        if (f->gameObject()->name == name) return f;
    return nullptr;
}

TEST(ControlTweak, FieldsApplyLiveAndOnlyNumbersAreSaved) {
    // Stored before the scene loads, so the fields and the cell can only have these values by
    // reading the settings.
    GameSettings::RiseSpeedMax().Set(4.5f);
    GameSettings::SplitFactor().Set(0.25f);
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("controltest"), error)) << error;
    Engine::RunFrames(3);
    auto* tweak = engine::FindObjectOfType<ControlTweak>();
    auto* cell = engine::FindObjectOfType<Kestrum::CellEngine::Cell>();
    ASSERT_NE(tweak, nullptr);
    ASSERT_NE(cell, nullptr);
    auto* riseMax = FieldNamed("RiseMax");
    auto* fallMin = FieldNamed("FallMin");
    auto* split = FieldNamed("SplitFactor");
    ASSERT_TRUE(riseMax && fallMin && split);
    EXPECT_EQ(riseMax->Text(), "4.5");
    EXPECT_EQ(split->Text(), "0.25");
    EXPECT_FLOAT_EQ(cell->RiseSpeedMax(), 4.5f);

    riseMax->SetText("6");
    Engine::RunFrames(1);
    EXPECT_FLOAT_EQ(cell->RiseSpeedMax(), 6.0f) << "applied live";

    const float fallMinBefore = GameSettings::FallSpeedMin().Get();
    // The empty text, the lone sign and the lone dot are not numbers. 1e999 is too large for a
    // float, and nan and inf can be read as floats but are not finite.
    for (const char* bad : {"", "-", ".", "1e999", "nan", "inf"}) {
        fallMin->SetText(bad);
        split->SetText(bad);
        // The split factor is passed on through its handler, while the speed fields are picked up
        // by running a frame.
        tweak->OnSplitFactor();
        Engine::RunFrames(1);
        tweak->OnSave();
        EXPECT_FLOAT_EQ(GameSettings::FallSpeedMin().Get(), fallMinBefore) << bad;
        EXPECT_FLOAT_EQ(GameSettings::SplitFactor().Get(), 0.25f) << bad;
        EXPECT_FLOAT_EQ(cell->FallSpeedMin(), fallMinBefore) << bad;
    }
    split->SetText("0.4");
    tweak->OnSplitFactor();
    tweak->OnSave();
    // The fall field still holds the last bad text at this save, yet the two good fields are
    // stored: one bad field does not block the others.
    EXPECT_FLOAT_EQ(GameSettings::RiseSpeedMax().Get(), 6.0f);
    EXPECT_FLOAT_EQ(GameSettings::SplitFactor().Get(), 0.4f);
    // Forgets the values held in memory, so the next Get has to read storage.
    GameSettings::ResetStatics();
    EXPECT_FLOAT_EQ(GameSettings::RiseSpeedMax().Get(), 6.0f) << "stored, not just in memory";
}

}  // namespace
