#pragma once
// Replaces a file as a whole: the bytes go to a hidden temporary file next to the target,
// are flushed to disk, and the temporary file is renamed over the target. A crash, a full
// disk or a failed run leaves the previous version (or no file), never a half-written one.
// The target keeps its permissions. Tools and the engine's storage both write through here.
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// The error names the path and the reason ("cannot write <path>: writing failed: ...").
Result<> WriteFileAtomic(const std::string& path, std::string_view bytes);

// Whether a file name has the shape of the writer's temporary files (".<name>.tmp-XXXXXX"). One
// left behind means a write was cut short (the process was killed): it never holds a save.
bool IsAtomicTemporaryName(std::string_view fileName);

}  // namespace engine
