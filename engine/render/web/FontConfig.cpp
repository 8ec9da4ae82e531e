// The browser has no font configuration: every font is shipped with the content.
#include "engine/render/FontConfig.h"

namespace engine {

bool FontConfigMatch(const char*, std::string&, int&) {
    return false;
}

}  // namespace engine
