// The browser's entry point. The page calls main once its content package and the saves'
// IndexedDB folder are ready; main runs the desktop's start steps (Run.h), then hands the frame
// loop to the browser's animation frames (no blocking loop: the page would never draw). The
// desktop's end (the quit broadcast, saving, closing sound) runs when the game asks to quit; the
// page being hidden or closed saves and copies the saves to IndexedDB.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Options.h"
#include "Run.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebPage.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/cellengine/Cell.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/level/progress/LevelManager.h"
#include "game/menus/MainMenu.h"

using namespace engine;

namespace {

struct Loop {
    Options options;
    FrameClock clock;
    bool stopped = false;
};
Loop g_loop;

// How long each frame's work took (milliseconds), for the browser tests' frame-time figures.
struct FrameTimes {
    std::vector<double> ms;
    void Add(double v) {
        if (ms.size() < 100000) ms.push_back(v);
    }
} g_frameTimes;

// What the desktop does once its loop ends (the quit broadcast, saving, closing sound and the
// window), then the copy of the saves to IndexedDB; the page says the game has stopped.
void Stop() {
    g_loop.stopped = true;
    emscripten_cancel_main_loop();
    Finish(g_loop.options);
    WebPage::SyncSavesNow();
}

void Frame(void*) {
    Loop& l = g_loop;
    if (l.stopped) return;
    const double workStart = emscripten_get_now();
    WebPage::FollowPageSize();
    // Nothing should escape a frame; if something does, the page says so instead of freezing.
    try {
        if (!RunFrame(l.options, l.clock)) {
            // A page cannot close its own tab: the game stops, saved, and the page says so.
            Stop();
            WebPage::ShowStopped();
            return;
        }
    } catch (const std::exception& e) {
        l.stopped = true;
        emscripten_cancel_main_loop();
        WebPage::ShowError(std::string("the game stopped: ") + e.what());
        return;
    }
    g_frameTimes.Add(emscripten_get_now() - workStart);
}

// The object at "Parent/Child/Name" (each step an active object of that name), or null.
GameObject* FindPath(const std::string& path) {
    const std::string leaf = path.substr(path.rfind('/') + 1);
    GameObject* found = nullptr;
    World::ForEachLiveObject([&](GameObject* go) {
        if (found || !go->activeInHierarchy() || go->name != leaf) return;
        std::string rest = path;
        const Transform* t = go->transform();
        while (t && !rest.empty()) {
            const size_t slash = rest.rfind('/');
            const std::string step = slash == std::string::npos ? rest : rest.substr(slash + 1);
            if (t->gameObject()->name != step) return;
            rest = slash == std::string::npos ? "" : rest.substr(0, slash);
            t = t->parent();
        }
        if (rest.empty()) found = go;
    });
    return found;
}

// Where an object's centre is on the page, in CSS pixels from the top-left: seen through the
// frontmost camera that draws its layer.
std::string ScreenPointJson(const std::string& path) {
    GameObject* go = FindPath(path);
    if (!go) return "null";
    // A button's own object may sit on a layer only the pointer rays see; its picture (a child)
    // is on one a camera draws.
    const auto drawing = [](int layer) {
        Camera* camera = nullptr;
        for (Camera* c : Camera::allCameras())
            if ((c->cullingMask & (1 << layer)) != 0) camera = c;  // by depth: the last draws on top
        return camera;
    };
    std::function<Camera*(const Transform*)> find = [&](const Transform* t) {
        Camera* camera = drawing(t->gameObject()->layer);
        for (const Transform* child : t->children())
            if (!camera) camera = find(child);
        return camera;
    };
    Camera* camera = find(go->transform());
    if (!camera) return "null";
    const Vector3 p = camera->WorldToScreenPoint(go->transform()->position());
    int renderW = 0, renderH = 0, pageW = 0, pageH = 0;
    Screen::renderResolution(renderW, renderH);
    WebPage::PageSize(pageW, pageH);
    const double scale = renderW > 0 ? static_cast<double>(pageW) / renderW : 1.0;
    char buf[96];
    std::snprintf(buf, sizeof buf, "{\"x\": %.1f, \"y\": %.1f}", p.x * scale, (renderH - p.y) * scale);
    return buf;
}

// The JSON the page's tests read: the scene, the saved coins and progress, the lead zombie.
std::string StateJson() {
    std::string scene = SceneManager::GetActiveScene().name;
    bool hasPlayer = false, title = false;
    Vector3 lead;
    World::ForEachLiveObject([&](GameObject* go) {
        if (!go->activeInHierarchy()) return;
        if (Player* player = hasPlayer ? nullptr : go->GetComponent<Player>()) {
            hasPlayer = true;
            // The lead zombie when the herd has one, else the herd's root.
            const auto* cell = player->LargestMassCell.Get();
            lead = cell ? cell->transform()->position() : go->transform()->position();
        }
        if (auto* menu = go->GetComponent<MainMenu>();
            menu && menu->State() == MainMenu::STATE::SHOWING_MAIN_MENU)
            title = true;
    });
    char buf[512];
    std::snprintf(
        buf, sizeof buf,
        "{\"scene\": \"%s\", \"title\": %s, \"coins\": %d, \"highestLevel\": %d, \"currentLevel\": %d, "
        "\"player\": %s, \"playerX\": %.3f, \"playerY\": %.3f, \"paused\": %s, \"frames\": %d, \"touches\": "
        "%d, "
        "\"time\": %.3f, \"unscaledTime\": %.3f, \"timeScale\": %.3f}",
        scene.c_str(), title ? "true" : "false", MoneyBlocks::Blocks(), LevelManager::GetHighestLevel(),
        LevelManager::MostCurrentLevel(), hasPlayer ? "true" : "false", lead.x, lead.y,
        Engine::ApplicationPaused() ? "true" : "false", Time::frameCount, Input::touchCount(), Time::time,
        Time::unscaledTime, Time::timeScale);
    return buf;
}

}  // namespace

extern "C" {

// The page calls this when it is hidden (a tab switch, the phone's home button) and when it is
// closed: saves are written and copied to IndexedDB while the page can still run.
EMSCRIPTEN_KEEPALIVE void ht_web_page_hidden() {
    PlayerPrefs::Save();
    WebPage::SyncSavesNow();
}

EMSCRIPTEN_KEEPALIVE void ht_web_page_closing() {
    if (g_loop.stopped) return;
    World::BroadcastApplicationQuit();
    PlayerPrefs::Save();
    WebPage::SyncSavesNow();
}

// What the browser tests check (read only).
EMSCRIPTEN_KEEPALIVE const char* ht_web_state() {
    static std::string json;
    json = StateJson();
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE void ht_web_frame_times_reset() {
    g_frameTimes.ms.clear();
}

EMSCRIPTEN_KEEPALIVE const char* ht_web_frame_times() {
    static std::string json;
    std::vector<double> v = g_frameTimes.ms;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    const auto at = [&](double q) { return v.empty() ? 0.0 : v[static_cast<size_t>(q * (v.size() - 1))]; };
    char buf[192];
    std::snprintf(buf, sizeof buf,
                  "{\"frames\": %zu, \"meanMs\": %.3f, \"medianMs\": %.3f, \"p95Ms\": %.3f, \"maxMs\": %.3f}",
                  v.size(), v.empty() ? 0.0 : sum / v.size(), at(0.5), at(0.95), v.empty() ? 0.0 : v.back());
    json = buf;
    return json.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* ht_web_screen_point(const char* path) {
    static std::string json;
    json = ScreenPointJson(path ? path : "");
    return json.c_str();
}
}

int main(int argc, char** argv) {
    auto parsed = ParseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "hollowtide: %s\n", parsed.error.c_str());
        WebPage::ShowError(parsed.error);
        return 2;
    }
    Options& o = g_loop.options;
    o = parsed.value;
    Application::platform = RuntimePlatform::WebGLPlayer;
    WebPage::PageSize(o.width, o.height);  // the window fills the page
    // The same steps as the desktop's main; what they print goes to the browser's console.
    if (auto status = Prepare(o)) {
        WebPage::ShowError("Hollowtide cannot start (the browser's console says why).");
        return *status;
    }
    if (auto status = StartGame(o)) {
        WebPage::ShowError("Hollowtide cannot start (the browser's console says why).");
        return *status;
    }
    WebPage::Install(&ht_web_page_hidden, &ht_web_page_closing);
    // 0 frames a second: the browser's animation frames set the pace (vsync, paused when hidden).
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
    return 0;
}
