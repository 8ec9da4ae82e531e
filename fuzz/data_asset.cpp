// Any text as a data asset file: it loads as the kind its "$type" names, or is refused with a
// message that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/content/Resources.h"
#include "fuzz/FuzzFolder.h"

namespace engine {
bool CheckDataAssetFile(const std::string& path, std::string& error);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::Folder();
    static const bool rooted = [&] {
        engine::Resources::SetSearchRoots({dir.string(), HT_CONTENT_DIR});
        return true;
    }();
    (void)rooted;
    fuzzsupport::Write(dir / "Fuzz" / "Input.asset.json", data, size);
    std::string error;
    bool ok = engine::CheckDataAssetFile("Fuzz/Input", error);
    if (!ok && error.find("Fuzz/Input") == std::string::npos) std::abort();
    engine::Resources::UnloadAll();
    return 0;
}
