#pragma once
// Where the online services live. None is built in: each host comes from the settings file
// "services.json" in the data folder or from the command line, and a service without a host
// stays off, so the game starts offline and never waits for the network.
//
//   {"configHost": "https://config.example.org", "moreGamesHost": "https://games.example.org",
//    "portalHost": "https://www.example.org"}
//
// A host is a scheme and an authority only ("https://name[:port]"), no path, query or user
// part. The configuration host may be plain http (a local test server); the pages the player
// sees open over https only.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Result.h"

class ServiceHosts {
public:
    static constexpr const char* SETTINGS_FILE = "services.json";
    // Three host names fit many times over; anything larger is not a settings file.
    static constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

    enum class Kind { CONFIG, MORE_GAMES, PORTAL };

    // Empty when not set.
    static const std::string& ConfigHost() { return _config; }
    static const std::string& MoreGamesHost() { return _moreGames; }
    static const std::string& PortalHost() { return _portal; }

    // Checks and sets one host; an empty value turns the service off. A value that is not a host
    // of the allowed scheme fails and changes nothing.
    static engine::Result<> Set(Kind kind, const std::string& value);

    // Reads the settings file of the data folder. A missing file sets nothing; a broken one (not
    // JSON, not a regular file, larger than MAX_SETTINGS_BYTES), or a bad entry, is reported in
    // the returned messages and leaves the other hosts as they are.
    static std::vector<std::string> LoadSettings();
    static std::vector<std::string> LoadSettingsFrom(const std::string& file);

    // "https://host[:port]" with the trailing slash removed, or why the value is not one.
    static engine::Result<std::string> Normalize(const std::string& value, bool allowHttp);

    static void Reset();

private:
    static inline std::string _config;
    static inline std::string _moreGames;
    static inline std::string _portal;
};
