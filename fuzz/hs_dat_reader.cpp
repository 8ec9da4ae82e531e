// Any bytes given to the high-score file reader: it must never crash or allocate beyond the
// data, and whatever it accepts must read back the same after being written.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/play/Leaderboards.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view in(reinterpret_cast<const char*>(data), size);
    Leaderboards::ParseResult parsed = Leaderboards::Parse(in);
    if (!parsed.ok) {
        if (!parsed.value.empty()) std::abort();  // a rejected file hands out nothing
        return 0;
    }
    Leaderboards::ParseResult again = Leaderboards::Parse(Leaderboards::Serialize(parsed.value));
    if (!again.ok || again.value != parsed.value) std::abort();
    return 0;
}
