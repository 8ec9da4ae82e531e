// In the browser the page opens the address in a new tab (SDL asks the page to).
#include "engine/platform/BrowserLauncher.h"

#include <SDL.h>

namespace engine {

bool StartBrowser(const std::string& url) {
    return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine
