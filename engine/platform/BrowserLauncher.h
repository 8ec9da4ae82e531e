#pragma once
// Hands a checked web address (http or https, no control characters) to the platform's browser.
#include <string>

namespace engine {

// False when no browser could be started; the address never passes through a shell.
bool StartBrowser(const std::string& url);

}  // namespace engine
