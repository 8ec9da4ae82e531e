#pragma once
// What the browser build's entry point needs from the page around the game (web/WebPage.cpp;
// only the browser build has it). The page (index.html) mounts the saves' IndexedDB folder and
// loads the content before main runs.
#include <string>

namespace engine {

class WebPage {
public:
    // The size the window should have now: the page's inner size in CSS pixels.
    static void PageSize(int& width, int& height);
    // Once a frame: the window follows the page's size (resizing, rotating the phone).
    static void FollowPageSize();
    // `hidden` runs when the page is hidden (another tab, the phone's home screen) and `closing`
    // when it is being closed; both must leave the saves written.
    static void Install(void (*hidden)(), void (*closing)());
    // Copies the saves' folder to IndexedDB now (one more time if a copy is running).
    static void SyncSavesNow();
    // Puts a message over the page: the game cannot start, or it has stopped.
    static void ShowError(const std::string& message);
    static void ShowStopped();
};

}  // namespace engine
