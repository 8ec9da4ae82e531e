// Draws the front-end screens offscreen at 960 x 540 and writes them as PNGs (into
// $HT_SCREENSHOT_DIR when set, else a scratch folder): the title, the loadout, the skins, the
// free coins, the offline reward, a popup and the more-games panel. Each view must draw
// something different from the one before, which catches a panel that never appears.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "engine/render/RenderDevice.h"
#include "game/language/Texts.h"
#include "game/menus/MainMenu.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NativePopupManager.h"
#include "game/platform/PopupTexts.h"
#include "game/platform/ServiceHosts.h"
#include "support/Unwrap.h"

namespace fs = std::filesystem;
using engine::Engine;

// Walks the menu from panel to panel through its handlers, and after each step the shot lambda
// runs some frames, saves a PNG and compares its bytes with the last one. Platform, clock,
// language, service host and preferences are set before the scene loads, because the menu's first
// screen depends on them. The order of the shots matters, as each is compared only with its
// predecessor.
TEST(FrontScreenshots, EveryScreenDrawsItsPanel) {
    const char* env = std::getenv("HT_SCREENSHOT_DIR");
    // The process id keeps the scratch folders of parallel runs apart. Only this folder is removed
    // at the end; one named by the environment stays.
    const fs::path dir =
        env ? fs::path(env) : fs::temp_directory_path() / ("ht-front-shots-" + std::to_string(getpid()));
    fs::create_directories(dir);
    engine::PlatformOptions o;
    o.headless = true;
    o.offscreen = true;
    std::string error;
    ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
    engine::ManualClock clock(*engine::LocalDateTime::Make(2026, 6, 1, 12, 0));
    clock.Install();
    engine::Application::platform = engine::RuntimePlatform::LinuxEditor;
    Kestrum::Language::Texts::SetCurrentLanguage(Kestrum::Language::Texts::LANGUAGE::ENGLISH);
    // Reports success without opening anything, so the more-games step starts no browser.
    MoreGameWebView::UrlOpener = [](const std::string&) { return true; };
    ASSERT_TRUE(
        Unwrap(ServiceHosts::Set(ServiceHosts::Kind::MORE_GAMES, "https://games.example.org"), error));
    engine::PlayerPrefs::SetInt("HLT_HIGHEST_LEVEL", 4);
    // Two hours before the clock's 12:00, so the menu opens on the offline reward, which the first
    // shot expects.
    engine::PlayerPrefs::SetString(MainMenu::OFFLINE_KEY, "2026-06-01 10:00");

    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    std::string previous;
    // The first shot is compared with an empty string and so always differs. Twenty frames give a
    // panel a third of a second to settle.
    auto shot = [&](const std::string& name) {
        Engine::RunFrames(20, 1.0 / 60);
        const fs::path file = dir / (name + ".png");
        std::string e;
        ASSERT_TRUE(Unwrap(engine::RenderDevice::SavePng(file.string()), e)) << e;
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_GT(bytes.size(), 1000u) << name;
        EXPECT_NE(bytes, previous) << name << " looks like the screen before";
        previous = bytes;
    };
    shot("offline-reward");
    menu->OnGetOfflineReward(0);
    Engine::RunFrames(2, 1.0 / 60);
    shot("popup");
    // The popup is removed directly so that it does not cover the next shot.
    engine::Destroy(NativePopupManager::Current()->gameObject());
    shot("main-menu");
    menu->OnStart(0);
    shot("loadout");
    menu->OnSkin(0);
    shot("skins");
    menu->OnBack(0);
    Engine::RunFrames(2, 1.0 / 60);
    menu->OnGetFreeMoney(0);
    shot("free-coins");
    // Two steps back, from the free coins to the loadout and on to the title, each with frames to
    // take effect.
    menu->OnBack(0);
    Engine::RunFrames(2, 1.0 / 60);
    menu->OnBack(0);
    Engine::RunFrames(2, 1.0 / 60);
    menu->OnMoreGames(0);
    shot("more-games");
    engine::Platform::Shutdown();
    if (!env) fs::remove_all(dir);
}
