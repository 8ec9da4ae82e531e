// Any bytes as services.json and as a host given on the command line: read or refused without a
// crash, every host set is a scheme and a host name only, and every message is one printable line.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzFolder.h"
#include "game/platform/ServiceHosts.h"

namespace {

bool OneLine(const std::string& message) {
    for (unsigned char c : message)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// What Normalize lets through: http(s)://name[:port], nothing else.
bool IsHost(const std::string& host) {
    if (host.empty()) return true;
    const auto sep = host.find("://");
    if (sep == std::string::npos) return false;
    const std::string scheme = host.substr(0, sep);
    if (scheme != "https" && scheme != "http") return false;
    for (char c : host.substr(sep + 3))
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == ':')) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto file = fuzzsupport::Folder() / ServiceHosts::SETTINGS_FILE;
    fuzzsupport::Write(file, data, size);
    ServiceHosts::Reset();
    for (const std::string& problem : ServiceHosts::LoadSettingsFrom(file.string()))
        if (!OneLine(problem)) std::abort();
    for (const std::string* host :
         {&ServiceHosts::ConfigHost(), &ServiceHosts::MoreGamesHost(), &ServiceHosts::PortalHost()})
        if (!IsHost(*host)) std::abort();
    if (ServiceHosts::PortalHost().rfind("http://", 0) == 0) std::abort();  // pages: https only

    // The same bytes as a --config-host value.
    const auto normalized = ServiceHosts::Normalize(bytes, true);
    const std::string& host = normalized.value;
    if (host.empty() == normalized.error.empty()) std::abort();
    if (!IsHost(host) || !OneLine(normalized.error)) std::abort();
    if (!host.empty() && ServiceHosts::Normalize(host, true).value != host)
        std::abort();  // normal form is stable
    return 0;
}
