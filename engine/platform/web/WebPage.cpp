#include "engine/platform/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include "engine/platform/SaveSync.h"
#include "engine/render/RenderDevice.h"

namespace engine {

namespace {
void (*g_hidden)() = nullptr;
void (*g_closing)() = nullptr;
}  // namespace

extern "C" {
// Called by the listeners Install puts on the page.
EMSCRIPTEN_KEEPALIVE void ht_engine_page_hidden() {
    if (g_hidden) g_hidden();
}
EMSCRIPTEN_KEEPALIVE void ht_engine_page_closing() {
    if (g_closing) g_closing();
}
}

void WebPage::PageSize(int& width, int& height) {
    width = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); });
    height = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); });
}

void WebPage::FollowPageSize() {
    SDL_Window* window = RenderDevice::window();
    if (!window) return;
    int want_w = 0, want_h = 0, w = 0, h = 0;
    PageSize(want_w, want_h);
    SDL_GetWindowSize(window, &w, &h);
    // SDL sizes the canvas in device pixels (high-DPI screens get sharp frames) and its CSS box
    // in page pixels; the window-size event that follows updates the screen and the cameras.
    if (w != want_w || h != want_h) SDL_SetWindowSize(window, want_w, want_h);
}

void WebPage::Install(void (*hidden)(), void (*closing)()) {
    g_hidden = hidden;
    g_closing = closing;
    EM_ASM({
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden") Module._ht_engine_page_hidden();
        });
        // pagehide is the last event a phone's browser reliably delivers before discarding a tab.
        window.addEventListener("pagehide", function() { Module._ht_engine_page_closing(); });
    });
}

void WebPage::SyncSavesNow() {
    SaveSync::Changed();
}

void WebPage::ShowError(const std::string& message) {
    EM_ASM({ if (Module.htShowMessage) Module.htShowMessage(UTF8ToString($0), true); }, message.c_str());
}

void WebPage::ShowStopped() {
    EM_ASM({ if (Module.htShowMessage) Module.htShowMessage("Hollowtide has stopped; your progress is saved. Reload the page to play again.", false); });
}

}  // namespace engine
