// Any text as a data asset file: it loads as the kind its "$type" names, or is refused with a
// message that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/content/Resources.h"
#include "fuzz/FuzzFolder.h"

namespace engine {
Result<> CheckDataAssetFile(const std::string& path);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::Folder();
    static const bool rooted = [&] {
        engine::Resources::SetSearchRoots({dir.string(), HT_CONTENT_DIR});
        return true;
    }();
    (void)rooted;
    fuzzsupport::Write(dir / "Fuzz" / "Input.asset.json", data, size);
    auto checked = engine::CheckDataAssetFile("Fuzz/Input");
    if (!checked && checked.error.find("Fuzz/Input") == std::string::npos) std::abort();
    engine::Resources::UnloadAll();
    return 0;
}
