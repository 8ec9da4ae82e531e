#include "engine/platform/WebPage.h"

#include <SDL.h>
#include <emscripten.h>

#include "engine/platform/SaveSync.h"
#include "engine/render/RenderDevice.h"

extern "C" {  // library_platform.js
int ht_js_page_width();
int ht_js_page_height();
void ht_js_install_page_listeners();
void ht_js_show_message(const char* text, int isError);
}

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
    width = ht_js_page_width();
    height = ht_js_page_height();
}

void WebPage::FollowPageSize() {
    SDL_Window* window = RenderDevice::window();
    if (!window) return;
    int wantW = 0, wantH = 0, w = 0, h = 0;
    PageSize(wantW, wantH);
    SDL_GetWindowSize(window, &w, &h);
    // SDL sizes the canvas in device pixels (high-DPI screens get sharp frames) and its CSS box
    // in page pixels; the window-size event that follows updates the screen and the cameras.
    if (w != wantW || h != wantH) SDL_SetWindowSize(window, wantW, wantH);
}

void WebPage::Install(void (*hidden)(), void (*closing)()) {
    g_hidden = hidden;
    g_closing = closing;
    ht_js_install_page_listeners();
}

void WebPage::SyncSavesNow() {
    SaveSync::Changed();
}

void WebPage::ShowError(const std::string& message) {
    ht_js_show_message(message.c_str(), 1);
}

void WebPage::ShowStopped() {
    ht_js_show_message("Hollowtide has stopped; your progress is saved. Reload the page to play again.", 0);
}

}  // namespace engine
