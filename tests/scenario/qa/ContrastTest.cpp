// Words stand out from what is behind them: each label is drawn once with and once without
// its text, and most of the pixels its letters change must differ from the backdrop by a
// contrast of at least 3:1 (the outline counts: a rim is what makes yellow read on sand).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/language/Texts.h"
#include "game/menus/MainMenu.h"
#include "game/play/Game.h"
#include "game/play/Points.h"
#include "support/LevelSceneFixture.h"
#include "support/Unwrap.h"

using engine::Engine;
using Kestrum::Language::Texts;

namespace {

// Pixels are packed without row padding, three bytes each from the top row down, so pixel (x, y)
// starts at (y * w + x) * 3.
struct Frame {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
};

Frame Draw() {
    // Drawing also moves the game on by one frame. Two calls therefore differ by whatever moved in
    // between, unless time is stopped.
    Engine::RunFrames(1, 1.0 / 60);
    std::string error;
    SDL_Surface* s = Unwrap(engine::RenderDevice::ReadPixels(), error);
    Frame f;
    if (!s) {
        // The failure is recorded here, and the returned frame has no size. Callers clamp their
        // loops to the first frame's size, so such a frame gives them no pixels to visit.
        ADD_FAILURE() << error;
        return f;
    }
    f.w = s->w;
    f.h = s->h;
    const auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // The row offset uses pitch because the surface may pad its rows; the copy drops both
            // the padding and the fourth byte.
            const uint8_t* p = px + y * s->pitch + x * 4;
            f.rgb.insert(f.rgb.end(), {p[0], p[1], p[2]});
        }
    SDL_FreeSurface(s);
    return f;
}

// Relative luminance as the web contrast rules define it, from 0 for black to 1 for white.
// Channels are made linear before they are weighted, with green counting most and blue least.
double Luminance(const uint8_t* p) {
    auto lin = [](uint8_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p[0]) + 0.7152 * lin(p[1]) + 0.0722 * lin(p[2]);
}

// The camera that draws objects of `layer` at `at`.
const engine::Camera* CameraOf(const engine::Vector3& at, int layer) {
    // Takes the first camera whose mask includes the layer and whose view holds the point; depth
    // is not looked at. Null means no camera shows it.
    for (const engine::Camera* c : engine::Camera::allCameras()) {
        if (!(c->cullingMask & (1 << layer))) continue;
        const engine::Vector3 p = c->transform()->position();
        // orthographicSize is half the view's height, and the width assumes a 16:9 picture: a size
        // of 5 reaches 5 units up and about 8.9 to the side.
        const float h = c->orthographicSize, w = h * 16.0f / 9.0f;
        if (c->orthographic && std::fabs(at.x - p.x) <= w && std::fabs(at.y - p.y) <= h) return c;
    }
    return nullptr;
}

// Share of the pixels the label's letters change that stand out from the backdrop by 3:1.
double Legibility(engine::TextMesh* label) {
    // The box is measured before the label is switched off. Hiding the text between two frames
    // tells which pixels belong to it, with no need to know its colours.
    const engine::Bounds box = label->bounds();
    const engine::Camera* cam = CameraOf(box.center, label->gameObject()->layer);
    // A label outside every view counts as unreadable, so the callers' lower bound fails.
    if (!cam) return 0;
    const Frame with = Draw();
    label->SetEnabled(false);
    const Frame without = Draw();
    label->SetEnabled(true);
    const engine::Vector3 a = cam->WorldToScreenPoint(box.min()), b = cam->WorldToScreenPoint(box.max());
    // Three pixels of margin take in the outline, which may reach beyond the text's box. The
    // corners are sorted first, and the range is clamped so that no index leaves the frame.
    const int x0 = std::max(0, static_cast<int>(std::min(a.x, b.x)) - 3);
    const int x1 = std::min(with.w - 1, static_cast<int>(std::max(a.x, b.x)) + 3);
    const int y0 = std::max(0, static_cast<int>(std::min(a.y, b.y)) - 3);
    const int y1 = std::min(with.h - 1, static_cast<int>(std::max(a.y, b.y)) + 3);
    int changed = 0, standing = 0;
    for (int sy = y0; sy <= y1; ++sy)
        for (int x = x0; x <= x1; ++x) {
            // Screen points count upwards from the bottom while the frame is stored from the top:
            // in a frame 720 high, sy 0 is row 719.
            const size_t i = (static_cast<size_t>(with.h - 1 - sy) * with.w + x) * 3;
            const uint8_t* p = &with.rgb[i];
            const uint8_t* q = &without.rgb[i];
            // Smaller differences count as unchanged, so faint edges and slight movement behind
            // the label do not dilute the share.
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 24) continue;
            ++changed;
            const double l1 = Luminance(p), l2 = Luminance(q);
            // The 0.05 belongs to the contrast formula and keeps black from dividing by zero.
            // Luminance 0.5 on 0.1 gives 0.55 / 0.15, about 3.7, and stands out; 0.5 on 0.2 gives
            // 2.2 and does not.
            if ((std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05) >= 3.0) ++standing;
        }
    // If hiding the label changes nothing, it was not visible, and 0 makes the caller's check
    // fail.
    return changed ? static_cast<double>(standing) / changed : 0;
}

// Share of the pixels inside `box` that change when `change` is made (and then undone).
double ChangedShare(const std::function<void(bool)>& change, const engine::Bounds& box, int layer) {
    const engine::Camera* cam = CameraOf(box.center, layer);
    // Here 1 is the failing answer, as callers expect a share near 0. A box that no camera shows
    // must not pass as unchanged.
    if (!cam) return 1;
    const Frame with = Draw();
    // True applies the change for the second frame and false takes it back, so the scene is left
    // as it was found.
    change(true);
    const Frame without = Draw();
    change(false);
    const engine::Vector3 a = cam->WorldToScreenPoint(box.min()), b = cam->WorldToScreenPoint(box.max());
    int all = 0, changed = 0;
    // Unlike Legibility, this loop adds no margin and leaves out the far edge: pixels beside the
    // box would tell nothing about what it covers.
    for (int sy = std::max(0, static_cast<int>(std::min(a.y, b.y)));
         sy < std::min(with.h, static_cast<int>(std::max(a.y, b.y))); ++sy)
        for (int x = std::max(0, static_cast<int>(std::min(a.x, b.x)));
             x < std::min(with.w, static_cast<int>(std::max(a.x, b.x))); ++x) {
            const size_t i = (static_cast<size_t>(with.h - 1 - sy) * with.w + x) * 3;
            ++all;
            // The comparison yields 0 or 1 and is added directly. The threshold of 24 is the one
            // Legibility uses, taken from the other side.
            changed += std::abs(with.rgb[i] - without.rgb[i]) +
                           std::abs(with.rgb[i + 1] - without.rgb[i + 1]) +
                           std::abs(with.rgb[i + 2] - without.rgb[i + 2]) >=
                       24;
        }
    // A box that covers no pixel proves nothing, so it fails as well.
    return all ? static_cast<double>(changed) / all : 1;
}

// `path` is relative to the root object. A missing root, child or TextMesh gives null alike, and
// the caller's assertion names the path.
engine::TextMesh* Label(const char* root, const char* path) {
    engine::GameObject* r = engine::GameObject::Find(root);
    engine::Transform* t = r ? r->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

class Contrast : public testsupport::LevelSceneTest {
protected:
    // Replaces the base fixture's SetUp to start a platform whose frames can be read back. English
    // is set so that the words looked up and measured are known.
    void SetUp() override {
        engine::PlatformOptions o;
        o.headless = true;
        o.offscreen = true;
        std::string error;
        ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
        Texts::SetCurrentLanguage(Texts::LANGUAGE::ENGLISH);
    }
    void TearDown() override { engine::Platform::Shutdown(); }

    // A missing label ends this helper but not the test that called it, so the remaining labels
    // are still measured.
    static void ExpectLegible(const char* root, const char* path) {
        engine::TextMesh* label = Label(root, path);
        ASSERT_NE(label, nullptr) << path;
        // Of 200 pixels changed by the letters, at least 60 must reach the contrast. The softened
        // edges of letters lie between both colours and often fall short.
        EXPECT_GE(Legibility(label), 0.3) << path << " \"" << label->text << "\" hardly stands out";
    }
};

TEST_F(Contrast, MenuWordsStandOutFromTheirPanels) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    Engine::RunFrames(10, 1.0 / 60);
    // The menu's handlers are called directly, as a press would. The frames after a call let the
    // new panel appear before it is measured.
    menu->OnExit(0);
    Engine::RunFrames(5, 1.0 / 60);
    for (const char* path : {"ExitConfirm/Question", "ExitConfirm/Yes/Label", "ExitConfirm/No/Label"})
        ExpectLegible("MainMenu", path);
    // The dialog stands in front of the title screen's logo, which would hide its frame.
    engine::Transform* root = engine::GameObject::Find("MainMenu")->transform();
    auto* logo = root->Find("Logo")->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* board = root->Find("ExitConfirm/Board")->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(logo && board);
    // Hiding the logo must leave the board's area as it was; if it changes 1 % or more, the logo
    // lies in front.
    EXPECT_LT(ChangedShare([&](bool hide) { logo->SetEnabled(!hide); }, board->bounds(),
                           board->gameObject()->layer),
              0.01)
        << "the logo is drawn over the dialog";
    menu->OnNo(0);
    Engine::RunFrames(3, 1.0 / 60);
    menu->OnStart(0);
    Engine::RunFrames(5, 1.0 / 60);
    ExpectLegible("MainMenu", "Loadout/Back/Label");
    menu->OnGetFreeMoney(0);
    Engine::RunFrames(5, 1.0 / 60);
    ExpectLegible("MainMenu", "FreeMoney/Amount");
    menu->OnBack(0);
    Engine::RunFrames(3, 1.0 / 60);
    menu->OnBack(0);
    Engine::RunFrames(3, 1.0 / 60);
    menu->OnLanguageButton(0);
    engine::Input::ScriptKeyDown(engine::KeyCode::LeftShift);  // key hints show to keyboard players
    Engine::RunFrames(5, 1.0 / 60);
    // Found by its text, not by a path. If several labels read "Esc", the last one found is
    // measured.
    engine::TextMesh* esc = nullptr;
    for (auto* t : engine::FindObjectsOfType<engine::TextMesh>())
        if (t->text == "Esc") esc = t;
    ASSERT_NE(esc, nullptr);
    EXPECT_GE(Legibility(esc), 0.3) << "the language menu's Esc hint";
}

// The order matters: the level must be idle before time is stopped, and the points are placed
// while it still stands.
TEST_F(Contrast, FloatingPointsStandOutFromTheSandAndTheHudHidesTheIsland) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntil([&] { return game->State() == Game::STATE::IDLE; }, 60));
    // The counter plates are solid: nothing of the island (herd, bushes, trees) shows through.
    engine::Time::timeScale = 0;  // the island holds still while it is looked at
    // Held as Refs because frames are drawn between hiding and showing; Get gives null for a
    // renderer that has gone by then. Those already disabled are left out, so undoing the change
    // does not reveal them.
    std::vector<engine::Ref<engine::SpriteRenderer>> island;
    for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>())
        if (r->enabled() && r->sortingLayerName != "UI" && r->sortingLayerName != "Popup")
            island.emplace_back(r);
    // With nothing to hide, the plates would pass without having been tested.
    ASSERT_FALSE(island.empty());
    auto elsewhere = [&](bool hide) {
        for (auto& r : island)
            if (auto* alive = r.Get()) alive->SetEnabled(!hide);
    };
    for (const char* plate : {"Bar/HerdCounter/Box", "Bar/Coins/Box", "Bar/Score/Box"}) {
        engine::Transform* t = engine::GameObject::Find("IngameMenu")->transform()->Find(plate);
        ASSERT_NE(t, nullptr) << plate;
        engine::Bounds inner = t->gameObject()->GetComponent<engine::SpriteRenderer>()->bounds();
        // The box shrinks about its centre: a plate 2 units wide is checked over the middle 1.2.
        inner.size = inner.size * 0.6f;  // clear of the rounded ends
        EXPECT_LT(ChangedShare(elsewhere, inner, t->gameObject()->layer), 0.01)
            << plate << " lets the island through";
    }
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Points");
    ASSERT_TRUE(prefab);
    // Over the island's sand, a little ahead of the herd.
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    // Placed relative to the camera, so it is in view wherever the level has scrolled. The 10 in z
    // moves it away from the camera's own plane.
    const engine::Vector3 at = main->transform()->position() + engine::Vector3{1.5f, -0.6f, 10.0f};
    auto* points = engine::Instantiate(*prefab, at, engine::Quaternion::identity())->GetComponent<Points>();
    ASSERT_NE(points, nullptr);
    // The score has to be set before measuring, as it gives the label its "+10".
    points->SetScore(10);
    EXPECT_GE(Legibility(points->Text.Get()), 0.3) << "\"+10\" on the sand";
}

}  // namespace
