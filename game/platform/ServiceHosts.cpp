#include "game/platform/ServiceHosts.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Storage.h"

namespace {

const engine::ResetHook resetHook(&ServiceHosts::Reset);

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
            return engine::Result<std::string>::Failure("\"" + value + "\" must be an https address");
        }
        scheme = "http://";
    } else {
        return engine::Result<std::string>::Failure("\"" + value + "\" is not an http or https address");
    }
    rest = value.substr(scheme.size());
    if (!rest.empty() && rest.back() == '/') rest.pop_back();
    std::string host = rest, port;
    if (auto colon = rest.find(':'); colon != std::string::npos) {
        host = rest.substr(0, colon);
        port = rest.substr(colon + 1);
        bool digits = !port.empty() && port.size() <= 5;
        for (char c : port) digits = digits && c >= '0' && c <= '9';
        if (!digits || std::stoi(port) < 1 || std::stoi(port) > 65535) {
            return engine::Result<std::string>::Failure("\"" + value + "\" has no valid port");
        }
    }
    bool ok = !host.empty() && host.front() != '.' && host.front() != '-';
    for (char c : host) ok = ok && HostChar(c);
    if (!ok) {
        return engine::Result<std::string>::Failure(
            "\"" + value + "\" must be a scheme and a host name only (no path, query or user)");
    }
    return engine::Result<std::string>::Success(scheme + host + (port.empty() ? "" : ":" + port));
}

engine::Result<> ServiceHosts::Set(Kind kind, const std::string& value) {
    std::string normalized;
    if (!value.empty()) {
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
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return problems;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(file + ": not a JSON object; no service hosts are set from it");
        return problems;
    }
    const std::pair<const char*, Kind> keys[] = {
        {"configHost", Kind::CONFIG}, {"moreGamesHost", Kind::MORE_GAMES}, {"portalHost", Kind::PORTAL}};
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Kind* kind = nullptr;
        for (auto& [name, k] : keys)
            if (it.key() == name) kind = &k;
        if (!kind) {
            problems.push_back(file + ": /" + it.key() + ": unknown setting");
            continue;
        }
        if (!it->is_string()) {
            problems.push_back(file + ": /" + it.key() + ": expected a string, found " + it->dump());
            continue;
        }
        if (auto set = Set(*kind, it->get<std::string>()); !set)
            problems.push_back(file + ": /" + it.key() + ": " + set.error);
    }
    return problems;
}

void ServiceHosts::Reset() {
    _config.clear();
    _moreGames.clear();
    _portal.clear();
}
