/*
 * Keeps the addresses of the three online services in static strings shared by the whole process.
 * Settings travel from LoadSettings through LoadSettingsFrom to Set, which has Normalize check and
 * tidy each non-empty value before storing it. Problems with the file are collected as messages
 * and returned, so one bad entry does not stop the others from being applied.
 */
#include "game/platform/ServiceHosts.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/content/JsonNesting.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonProblems.h"
#include "engine/core/Printable.h"
#include "engine/platform/Storage.h"

namespace {

// Registers Reset with the engine during static initialisation, so no code here has to call it.
const engine::ResetHook resetHook(&ServiceHosts::Reset);

// Plain ASCII ranges keep the answer independent of the locale. Underscores, percent signs and
// non-ASCII letters are refused, so an international name has to be given in its ASCII form.
bool HostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

engine::Result<std::string> ServiceHosts::Normalize(const std::string& value, bool allowHttp) {
    std::string rest;
    std::string scheme;
    if (value.rfind("https://", 0) == 0) {
        scheme = "https://";
    } else if (value.rfind("http://", 0) == 0) {
        if (!allowHttp) {
            return engine::Result<std::string>::Failure("\"" + engine::Printable(value) +
                                                        "\" must be an https address");
        }
        scheme = "http://";
    } else {
        return engine::Result<std::string>::Failure("\"" + engine::Printable(value) +
                                                    "\" is not an http or https address");
    }
    rest = value.substr(scheme.size());
    // Checked before the port, whose colon a user:password part would borrow.
    if (rest.substr(0, rest.find_first_of("/?#")).find('@') != std::string::npos) {
        return engine::Result<std::string>::Failure(
            "\"" + engine::Printable(value) +
            "\" holds a user name or password, which a service host must not (they would be sent in the "
            "clear "
            "to every page)");
    }
    // Only one slash is dropped. A second one stays in the host or port and makes the checks below
    // fail.
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    std::string host = rest, port;
    if (auto colon = rest.find(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        // The limit of five digits keeps std::stoi within int, and the test of digits before it
        // keeps std::stoi from throwing on empty or non-numeric text. A colon with nothing after
        // it fails here, so an empty port further down means there was no colon.
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port) digits = digits && c >= '0' && c <= '9';
        if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) {
            return engine::Result<std::string>::Failure("\"" + engine::Printable(value) +
                                                        "\" has no valid port");
        }
    }
    bool ok = !host.empty() && host.front() != '.' && host.front() != '-';
    // A path or query without a port is caught here, because "/", "?" and "=" are not host
    // characters. After a port, as in "name:80/x", the digit check has already refused it.
    for (char c : host) ok = ok && HostChar(c);
    if (!ok) {
        return engine::Result<std::string>::Failure(
            "\"" + engine::Printable(value) +
            "\" must be a scheme and a host name only (no path, query or user)");
    }
    return engine::Result<std::string>::Success(scheme + host + (port.empty() ? "" : ":" + port));
}

engine::Result<> ServiceHosts::Set(Kind kind, const std::string& value) {
    std::string normalized;
    if (!value.empty()) {
        // The check comes before the assignment, so a refused value leaves the earlier host in
        // place.
        auto checked = Normalize(value, kind == Kind::CONFIG);
        if (!checked) return engine::Result<>::Failure(checked.error);
        normalized = checked.value;
    }
    switch (kind) {
        case Kind::CONFIG:
            _config = normalized;
            break;
        case Kind::MORE_GAMES:
            _moreGames = normalized;
            break;
        case Kind::PORTAL:
            _portal = normalized;
            break;
    }
    return engine::Result<>::Success();
}

std::vector<std::string> ServiceHosts::LoadSettings() {
    return LoadSettingsFrom((std::filesystem::path(engine::Storage::DataFolder()) / SETTINGS_FILE).string());
}

std::vector<std::string> ServiceHosts::LoadSettingsFrom(const std::string& file) {
    std::vector<std::string> problems;
    // Read like every other outside file: a folder, a FIFO or a link to a device in its place
    // must neither stop nor hang the start.
    engine::ReadResult read = engine::Storage::ReadFile(file, MAX_SETTINGS_BYTES);
    if (read.notFound) return problems;
    if (!read.ok) {
        problems.push_back(read.error + "; no service hosts are set from it");
        return problems;
    }
    const std::string& text = read.value;
    // The depth is checked on the raw text before parsing, because later work on the document,
    // such as dump() below, recurses into nested values.
    if (auto deep = engine::JsonNestingProblem(text, file)) {
        problems.push_back(*deep + "; no service hosts are set from it");
        return problems;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test turns into a message.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(file + ": not a JSON object; no service hosts are set from it");
        return problems;
    }
    const std::pair<const char*, Kind> keys[] = {
        {"configHost", Kind::CONFIG}, {"moreGamesHost", Kind::MORE_GAMES}, {"portalHost", Kind::PORTAL}};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Kind* kind = nullptr;
        // The binding must stay a reference: kind points into the keys array and is used after
        // this loop ends.
        for (auto& [name, k] : keys)
            if (it.key() == name) kind = &k;
        if (!kind) {
            problems.push_back(file + ": " + engine::Printable(engine::JsonPath("", it.key())) +
                               ": unknown setting");
            continue;
        }
        // A null or a number is reported and skipped, so only an empty string can turn a service
        // off from the file. A key that is absent leaves its host as it was.
        if (!it->is_string()) {
            problems.push_back(file + ": " + engine::JsonPath("", it.key()) + ": expected a string, found " +
                               engine::Printable(it->dump(), 60));
            continue;
        }
        if (auto set = Set(*kind, it->get<std::string>()); !set)
            problems.push_back(file + ": " + engine::JsonPath("", it.key()) + ": " + set.error);
    }
    return problems;
}

void ServiceHosts::Reset() {
    _config.clear();
    _moreGames.clear();
    _portal.clear();
}
