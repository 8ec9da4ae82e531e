#include "engine/platform/SaveSync.h"

namespace engine {

// Files are on the disk once written: nothing to carry over.
void SaveSync::Changed() {}

bool SaveSync::Pending() {
    return false;
}

}  // namespace engine
