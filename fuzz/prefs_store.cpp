// Any bytes as the preference database: the store opens it or moves it aside unchanged and
// starts empty; either way it takes a change that survives closing and opening again.
// A store it can read but not write is used from memory and left untouched.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "fuzz/FuzzFolder.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PlayerPrefs;
    const fs::path dir = fuzzsupport::Folder() / "data";
    static const bool quiet = [] {
        engine::Debug::SetSink(
            [](engine::LogLevel, const std::string&) {});  // a warning per damaged input is expected
        return true;
    }();
    (void)quiet;
    PlayerPrefs::ResetForTests();
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (!engine::Storage::SetDataFolder(dir.string())) std::abort();
    fuzzsupport::Write(dir / "prefs.sqlite", data, size);

    const std::string input(reinterpret_cast<const char*>(data), size);
    auto contents = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    PlayerPrefs::GetInt("probe");
    if (!PlayerPrefs::IsPersistent()) {
        // A readable store that cannot be carried into a new one is used from memory: it must
        // be left exactly as it was, and this session still works.
        if (contents(dir / "prefs.sqlite") != input) std::abort();
        PlayerPrefs::SetInt("fuzz.int", 7);
        if (PlayerPrefs::GetInt("fuzz.int") != 7) std::abort();
        PlayerPrefs::Close();
        return 0;
    }
    // A damaged file is kept byte for byte for inspection.
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("prefs.sqlite.corrupt-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-journal") != std::string::npos)
            continue;
        if (contents(e.path()) != input) std::abort();
    }

    PlayerPrefs::SetInt("fuzz.int", 7);
    PlayerPrefs::SetString("fuzz.text", std::string("a\0b", 3));
    PlayerPrefs::Close();
    if (PlayerPrefs::GetInt("fuzz.int") != 7 || PlayerPrefs::GetString("fuzz.text") != std::string("a\0b", 3))
        std::abort();
    PlayerPrefs::DeleteAll();
    if (PlayerPrefs::HasKey("fuzz.int")) std::abort();
    PlayerPrefs::Close();
    return 0;
}
