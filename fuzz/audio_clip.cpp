// Sound files from content: any bytes either load as a clip or are refused with a message
// that names the file.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip =
        engine::AudioClip::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.wav");
    if (!clip && clip.error.rfind("fuzz.wav", 0) != 0) std::abort();
    return 0;
}
