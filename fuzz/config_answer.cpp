// Any bytes as the publisher's configuration answer: it is read or refused without a crash, a
// success carries its "info" members, and values put into addresses come out percent-encoded.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/PercentEncode.h"
#include "game/platform/ConfigAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    ConfigAnswer a = ConfigAnswer::Parse(body);
    if (!a.IsObject() && (!a.document.empty() || a.errnoValue || a.info)) std::abort();
    if (a.info && a.errnoValue != ConfigAnswer::SUCCESS) std::abort();
    for (char c : engine::PercentEncode(body))
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '%' || c == '-' || c == '_' || c == '.' ||
              c == '~'))
            std::abort();
    return 0;
}
