// The skin screen of the real menu scene: a price carries the coin, a count of videos the video
// symbol, and the skin being worn is marked, also after another one was chosen.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "game/herd/Loadout.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SkinButton.h"
#include "game/menus/SkinLocker.h"
#include "game/ui/SpriteNumber.h"
#include "support/Unwrap.h"

using engine::Engine;

namespace {

// Opens the skin screen of the loaded menu and compares each card with the SkinLocker entry of the
// same index. Cards are found by their path in the scene, so renaming one there breaks the lookup.
// The cards are checked first with skins still locked, then again after all are unlocked and
// another is worn.
engine::Transform* Card(int i) {
    return engine::GameObject::Find("MainMenu")->transform()->Find("Skins/Skin" + std::to_string(i));
}

// A missing object, component or prefix gives an empty name, so the comparison fails with a
// message instead of a crash.
std::string PrefixOf(engine::Transform* number) {
    auto* n = number ? number->gameObject()->GetComponent<Kestrum::UI::SpriteNumber>() : nullptr;
    return n && n->Prefix ? n->Prefix->name : "";
}

TEST(SkinCards, CountsSayWhatTheyCountAndTheWornSkinIsMarked) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    Engine::RunFrames(5);
    menu->OnStart(0);
    Engine::RunFrames(3);
    menu->OnSkin(0);
    Engine::RunFrames(3);
    ASSERT_EQ(menu->State(), MainMenu::STATE::SHOWING_CELL_MENU);
    int videos = 0, prices = 0;
    for (int i = 0; i < SkinLocker::Count(); ++i) {
        const SkinData* d = SkinLocker::At(i);
        ASSERT_NE(d, nullptr);
        engine::Transform* card = Card(i);
        ASSERT_NE(card, nullptr);
        if (!SkinLocker::IsUnlocked(i)) {
            const std::string symbol = PrefixOf(card->Find("Locked/Count"));
            // A skin with Ads above 0 is paid for in videos; with 0 its count is a price in coins.
            EXPECT_EQ(symbol, d->Ads > 0 ? "DigitVideo" : "DigitCoin") << "skin " << i;
            (d->Ads > 0 ? videos : prices)++;
            EXPECT_EQ(PrefixOf(card->Find("Locked/AdNum")), "DigitVideo") << "skin " << i;
        }
        // The skin's own value is compared, not the card's index.
        EXPECT_EQ(card->Find("Selected")->gameObject()->activeSelf(), d->Skin == Loadout::Skin())
            << "skin " << i;
    }
    // Both kinds must have turned up, or one branch above was never tested.
    EXPECT_GT(videos, 0);
    EXPECT_GT(prices, 0);

    // Every skin unlocked, the fourth one worn: the mark moves there.
    menu->OnUnlockAllCell(0);
    Engine::RunFrames(3);
    menu->OnCell(3);
    Engine::RunFrames(3);
    // The screen is opened again so that the cards are read as shown after the choice.
    menu->OnSkin(0);
    Engine::RunFrames(3);
    ASSERT_EQ(Loadout::Skin(), SkinLocker::At(3)->Skin);
    for (int i = 0; i < SkinLocker::Count(); ++i)
        EXPECT_EQ(Card(i)->Find("Selected")->gameObject()->activeSelf(), i == 3) << "skin " << i;
}

}  // namespace
