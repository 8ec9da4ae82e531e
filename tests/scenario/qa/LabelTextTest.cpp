// Every label of the real scenes and panels, in every language, as the player reads it: drawn
// with a font that has all its letters.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/herd/MoneyBlocks.h"
#include "game/language/LabelFit.h"
#include "game/language/MultiLanguageText.h"
#include "game/language/PhraseLabel.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"
#include "game/menus/GameOverMenu.h"
#include "game/ui/Touch.h"
#include "support/Unwrap.h"

using Kestrum::Language::MultiLanguageText;
using Kestrum::Language::Texts;
using Kestrum::Language::TextTable;
using LANGUAGE = Texts::LANGUAGE;

namespace {

// Climbs to the root and puts each parent's name in front, giving for example
// "MainMenu/Main/Start/Label". Failure messages use it because many labels share a short name.
std::string PathOf(const engine::Transform* t) {
    std::string path = t->gameObject()->name;
    for (const engine::Transform* p = t->parent(); p; p = p->parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

// Loads a scene and puts the panels opened from code on top of it.
void LoadWithPanels(const std::string& scene) {
    std::string error;
    // An assertion here leaves this function alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow(scene), error)) << error;
    // The panels come after the scene, so that both are there together when the labels are
    // gathered.
    for (const char* panel : {"Prefabs/Platform/DesktopVideoPanel", "Prefabs/Front/EditorPopup"}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(panel);
        ASSERT_TRUE(prefab) << panel;
        engine::Instantiate(*prefab);
    }
    // Two frames let the new objects start before their text is read.
    engine::Engine::RunFrames(2);
}

// Every label shows its text in `language`, also those on panels that are hidden now.
void Show(LANGUAGE language) {
    // The language has to change first, because SetText is then given the same content again to
    // look it up anew. `true` includes inactive objects.
    Texts::SetCurrentLanguage(language);
    for (auto* label : engine::FindObjectsOfType<MultiLanguageText>(true)) label->SetText(label->Content());
}

// The parameter is the name of the scene to load; the suite is run once for each name listed at
// the end.
class Labels : public testing::TestWithParam<const char*> {};

TEST_P(Labels, EveryLabelIsDrawnWithAFontThatHasAllItsLetters) {
    ASSERT_NO_FATAL_FAILURE(LoadWithPanels(GetParam()));
    int checked = 0;
    // The languages are numbered from 0 and TOTAL is their count, so a new one placed before it is
    // covered without a change here.
    for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
        Show(static_cast<LANGUAGE>(l));
        for (auto* mesh : engine::FindObjectsOfType<engine::TextMesh>(true)) {
            // An empty label has no letters to miss and must not add to the count.
            if (mesh->text.empty()) continue;
            auto font = mesh->drawFont();
            ASSERT_TRUE(font) << PathOf(mesh->transform());
            // Lists the characters the font cannot draw. The message names the first as a
            // hexadecimal code, since the letter itself may not show in the test's output either.
            const auto missing = font->MissingGlyphs(mesh->text);
            EXPECT_TRUE(missing.empty())
                << PathOf(mesh->transform()) << " in " << TextTable::LanguageName(static_cast<LANGUAGE>(l))
                << ": \"" << mesh->text << "\" lacks U+" << std::hex
                << (missing.empty() ? 0u : static_cast<unsigned>(missing[0]));
            ++checked;
        }
    }
    // Guards against a scene that loads without labels, which would otherwise pass. The count runs
    // over all languages together.
    EXPECT_GT(checked, 10);
}

// The box of a label's text in world units.
engine::Bounds Box(const MultiLanguageText* label) {
    // Measured anew at each call, since the box changes with the language.
    return label->GetComponent<engine::TextMesh>()->bounds();
}

bool Overlap(const engine::Bounds& a, const engine::Bounds& b) {
    // Two boxes overlap when they do so in both x and y; depth is ignored. Boxes that merely touch
    // do not count: with one from 0 to 2 and the next from 2 to 3, 2 < 2 is false.
    return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y && b.min().y < a.max().y;
}

// The orthographic camera whose view holds the point.
const engine::Camera* ViewOf(const engine::Vector3& at) {
    // Culling masks are not considered: the first orthographic camera that holds the point is
    // taken, or null if there is none.
    for (const engine::Camera* c : engine::Camera::allCameras()) {
        if (!c->orthographic) continue;
        const engine::Vector3 p = c->transform()->position();
        // Half the height and, for a 16:9 picture, half the width: a size of 9 sees 16 units to
        // either side.
        const float h = c->orthographicSize, w = h * 16.0f / 9.0f;
        if (std::fabs(at.x - p.x) <= w && std::fabs(at.y - p.y) <= h) return c;
    }
    return nullptr;
}

TEST_P(Labels, EveryLabelFitsItsRoomStaysInViewAndClearOfItsNeighbours) {
    ASSERT_NO_FATAL_FAILURE(LoadWithPanels(GetParam()));
    for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
        Show(static_cast<LANGUAGE>(l));
        const std::string language(TextTable::LanguageName(static_cast<LANGUAGE>(l)));
        // Gathered again for each language, because a label may have text in one and none in
        // another.
        std::vector<MultiLanguageText*> labels;
        for (auto* label : engine::FindObjectsOfType<MultiLanguageText>(true))
            if (label->GetComponent<engine::TextMesh>() &&
                !label->GetComponent<engine::TextMesh>()->text.empty())
                labels.push_back(label);
        for (auto* label : labels) {
            const engine::Bounds box = Box(label);
            const std::string what = PathOf(label->transform()) + " in " + language + ": \"" +
                                     label->GetComponent<engine::TextMesh>()->text + "\"";
            // A MaxWidth of 0 or less means the label has no limit. The small allowance absorbs
            // rounding in the measured width.
            if (label->MaxWidth > 0) EXPECT_LE(box.size.x, label->MaxWidth + 0.01f) << what;
            // Never shrunk to a dot: letters at least the readable height.
            const auto* mesh = label->GetComponent<engine::TextMesh>();
            // The font size is multiplied by the scale of all parents to get the height on screen
            // in world units. The scale's sign is dropped, so a mirrored label is judged by its
            // size alone.
            EXPECT_GE(mesh->emSize() * std::fabs(mesh->transform()->lossyScale().y),
                      Kestrum::Language::LabelFitter::SMALLEST_EM - 1e-4f)
                << what;
            // A label centred outside all views, such as one on a panel parked elsewhere, skips
            // this check; its width and letter height have been checked above.
            if (const engine::Camera* view = ViewOf(box.center)) {
                const engine::Vector3 c = view->transform()->position();
                const float h = view->orthographicSize, w = h * 16.0f / 9.0f;
                // The whole box must lie inside the view, not just the centre that ViewOf went by.
                EXPECT_TRUE(box.min().x >= c.x - w && box.max().x <= c.x + w && box.min().y >= c.y - h &&
                            box.max().y <= c.y + h)
                    << what << " is cut by the edge of the view";
            }
        }
        // Labels of buttons side by side never run into each other.
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j) {
                // Labels sit below their buttons, so it is the parents that are compared.
                // Menu/Yes/Label and Menu/No/Label are checked against each other; two labels of
                // one button, or of buttons in different groups, are not.
                const engine::Transform* a = labels[i]->transform()->parent();
                const engine::Transform* b = labels[j]->transform()->parent();
                if (!a || !b || a == b || a->parent() != b->parent()) continue;
                // Both parents must be touchable. Captions of plain pictures may share space by
                // design, for instance when they are shown in turn.
                if (!a->gameObject()->GetComponent<Kestrum::UI::Touch>() ||
                    !b->gameObject()->GetComponent<Kestrum::UI::Touch>())
                    continue;
                EXPECT_FALSE(Overlap(Box(labels[i]), Box(labels[j])))
                    << PathOf(labels[i]->transform()) << " and " << PathOf(labels[j]->transform()) << " in "
                    << language;
            }
    }
}

// Each label below "Main", hidden ones too, is held against each pole picture in each language, as
// a longer translation may reach a pole that the English text clears.
TEST(TitleScreen, LabelsStayClearOfThePoles) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    engine::Engine::RunFrames(2);
    engine::Transform* poles = engine::GameObject::Find("MainMenu")->transform()->Find("Poles");
    engine::Transform* main = engine::GameObject::Find("MainMenu")->transform()->Find("Main");
    ASSERT_TRUE(poles && main);
    for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
        Show(static_cast<LANGUAGE>(l));
        for (auto* label : main->gameObject()->GetComponentsInChildren<MultiLanguageText>(true))
            for (auto* pole : poles->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true))
                EXPECT_FALSE(Overlap(Box(label), pole->bounds()))
                    << PathOf(label->transform()) << " runs over " << PathOf(pole->transform()) << " in "
                    << TextTable::LanguageName(static_cast<LANGUAGE>(l));
    }
}

TEST(TargetRibbon, HoldsBothLinesInEveryLanguage) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Menus/Ingame/HerdMaxMessage");
    ASSERT_TRUE(prefab);
    engine::GameObject* message = engine::Instantiate(*prefab);
    // The ribbon needs no scene; one frame lets it start before it is measured.
    engine::Engine::RunFrames(1);
    auto* label = message->transform()->Find("Text")->gameObject()->GetComponent<MultiLanguageText>();
    auto* banner = message->transform()->Find("Banner")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(label && banner);
    // The red band of the picture: the middle 77 % of its width, 60 % of its height.
    const engine::Bounds art = banner->bounds();
    // Kept as halves to compare from the centre: a picture 4 wide and 1 high leaves 1.54 to either
    // side and 0.3 up and down.
    const float halfW = art.size.x * 0.385f, halfH = art.size.y * 0.3f;
    for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
        Show(static_cast<LANGUAGE>(l));
        const engine::Bounds text = Box(label);
        // All four edges are tested against the band, so text that is small enough but off centre
        // fails too.
        EXPECT_TRUE(text.min().x >= art.center.x - halfW && text.max().x <= art.center.x + halfW &&
                    text.min().y >= art.center.y - halfH && text.max().y <= art.center.y + halfH)
            << TextTable::LanguageName(static_cast<LANGUAGE>(l)) << ": text " << text.size.x << " x "
            << text.size.y << " on a band " << 2 * halfW << " x " << 2 * halfH;
    }
}

TEST(VideoPanel, CloseButtonLeavesTheCoinCounterInSight) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Platform/DesktopVideoPanel");
    ASSERT_TRUE(prefab);
    engine::GameObject* panel = engine::Instantiate(*prefab);
    engine::Engine::RunFrames(3);
    // Both in the screen's share (0..1), each through the camera that draws it.
    auto onScreen = [](const engine::Bounds& b) {
        const engine::Camera* cam = ViewOf(b.center);
        EXPECT_NE(cam, nullptr);
        // The corners are sorted before the box is built, because Overlap needs each minimum below
        // its maximum.
        const engine::Vector3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
        return engine::Bounds::FromMinMax({std::min(lo.x, hi.x), std::min(lo.y, hi.y), 0},
                                          {std::max(lo.x, hi.x), std::max(lo.y, hi.y), 0});
    };
    engine::Transform* money = engine::GameObject::Find("MainMenu")->transform()->Find("Money");
    ASSERT_NE(money, nullptr);
    // The close button shows once the countdown is over; where it will stand is known before.
    engine::GameObject* close = panel->transform()->Find("Close")->gameObject();
    // The button's pictures are taken even while hidden, but of the counter just the slots that
    // are active. Slots without a sprite show no digit and are passed over.
    for (auto* picture : close->GetComponentsInChildren<engine::SpriteRenderer>(true))
        for (auto* digit : money->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (digit->sprite) EXPECT_FALSE(Overlap(onScreen(picture->bounds()), onScreen(digit->bounds())));
}

TEST(TitleScreen, CoinCounterShowsSixDigitsClearOfTheSkull) {
    // Stored before the scene loads, so that the counter finds the amount when it starts. Six
    // nines give the widest number the title screen is tested with.
    engine::PlayerPrefs::SetInt(MoneyBlocks::BLOCKS_KEY, 999999);
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    engine::Engine::RunFrames(3);
    engine::Transform* menu = engine::GameObject::Find("MainMenu")->transform();
    engine::Bounds poles =
        menu->Find("Poles/Right")->gameObject()->GetComponent<engine::SpriteRenderer>()->bounds();
    int shown = 0;
    for (auto* slot : menu->Find("Money")->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>()) {
        // Slots without a picture take no room and must not be counted.
        if (!slot->sprite) continue;
        ++shown;
        // The right edge of the slot must end before the left edge of the right-hand pole.
        EXPECT_LT(slot->bounds().max().x, poles.min().x) << "slot " << slot->gameObject()->name;
    }
    // The exact count catches a counter that stays clear of the pole by dropping a digit: five
    // digits and the coin would make 6.
    EXPECT_EQ(shown, 7) << "the coin and six digits";
}

TEST(GameOverPanel, HasATitleThatFitsInEveryLanguage) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Menus/Ingame/GameOverMenu");
    ASSERT_TRUE(prefab);
    engine::GameObject* root = engine::Instantiate(*prefab);
    auto* menu = root->GetComponent<GameOverMenu>();
    ASSERT_NE(menu, nullptr);
    // The panel is filled before it is shown, then given two frames to put its title up.
    menu->SetUI(GAME_MODE::EAT, false, 120, "", true);
    menu->Show(true);
    engine::Engine::RunFrames(2);
    engine::Transform* title = root->transform()->Find("Panel/Title/Text");
    ASSERT_NE(title, nullptr);
    auto* label = title->gameObject()->GetComponent<PhraseLabel>();
    auto* mesh = title->gameObject()->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(label && mesh);
    // Just the language is changed here, without Show's renewed SetText and without running a
    // frame. The title is a PhraseLabel, which has to follow the new language by itself and at
    // once.
    for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
        Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
        const std::string language(TextTable::LanguageName(static_cast<LANGUAGE>(l)));
        EXPECT_TRUE(title->gameObject()->activeInHierarchy()) << language;
        EXPECT_FALSE(mesh->text.empty()) << language;
        // The text is measured in its current language against the label's own limit, with the
        // same allowance as for the scene labels.
        EXPECT_LE(mesh->bounds().size.x, label->MaxWidth + 0.01f) << language << ": " << mesh->text;
        EXPECT_TRUE(mesh->drawFont()->MissingGlyphs(mesh->text).empty()) << language;
    }
    // The loop above would also pass with a title stuck in one language. Two exact texts prove
    // that it changes, and changes back.
    Texts::SetCurrentLanguage(LANGUAGE::CHINESE);
    EXPECT_EQ(mesh->text, "游戏结束");
    Texts::SetCurrentLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(mesh->text, "GAME OVER");
}

// adpreview has no font list of its own: its labels live on the fallback chain alone.
INSTANTIATE_TEST_SUITE_P(RealScenes, Labels, testing::Values("MainMenu", "piratebay", "adpreview"));

}  // namespace
