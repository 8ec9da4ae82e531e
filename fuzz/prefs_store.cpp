// Any bytes as the preference database, opened in memory (thousands of stores a second; the file
// handling around it, moving a damaged file aside byte for byte, is tested on real files): the
// store opens the image, or starts empty when it is damaged, or carries a read-only one into a new
// store; either way it takes changes, and they survive a round trip through the database's bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::PlayerPrefs;
    static const bool quiet = [] {
        engine::Debug::SetSink(
            [](engine::LogLevel, const std::string&) {});  // a warning per damaged input is expected
        return true;
    }();
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::OpenImage(input);
    // Whatever it held, every value it gives is one a caller can use.
    (void)PlayerPrefs::GetInt("probe");
    (void)PlayerPrefs::GetString("probe");
    (void)PlayerPrefs::GetFloat("probe");

    const std::string text("a\0b", 3);
    {
        PlayerPrefs::Transaction together;
        PlayerPrefs::SetInt("fuzz.int", 7);
        PlayerPrefs::SetString("fuzz.text", text);
    }
    if (PlayerPrefs::GetInt("fuzz.int") != 7 || PlayerPrefs::GetString("fuzz.text") != text) std::abort();
    if (!PlayerPrefs::IsPersistent()) {
        PlayerPrefs::Close();  // working from memory: nothing more to check
        return 0;
    }
    // What was written is in the database itself, not only in the store's memory.
    const std::string image = PlayerPrefs::Image();
    PlayerPrefs::OpenImage(image);
    if (PlayerPrefs::GetInt("fuzz.int") != 7 || PlayerPrefs::GetString("fuzz.text") != text) std::abort();
    PlayerPrefs::DeleteAll();
    if (PlayerPrefs::HasKey("fuzz.int")) std::abort();
    PlayerPrefs::Close();
    return 0;
}
