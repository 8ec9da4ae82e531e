/*
 * Shows the more-games panel from a template chosen by screen orientation, and sends web addresses
 * out of the game. ShowMoreView builds the page address and hands it to Load; button clicks and
 * page messages arrive later through the handlers wired in Awake or registered by name. Addresses
 * from the configuration and links from the page pass through OpenExternal, which holds the https
 * check. The templates, the callbacks and the current view are static, so they outlive a single
 * panel and are cleared together by ResetStatics.
 */
#include "game/platform/MoreGameWebView.h"

#include <cctype>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/PercentEncode.h"
#include "engine/core/Printable.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "game/platform/ConfigAnswer.h"
#include "game/platform/ServiceHosts.h"
#include "game/ui/Touch.h"

using engine::Debug;

namespace {

// Hands ResetStatics to the engine's reset hook during static initialization, so this file needs
// no explicit registration call.
const engine::ResetHook resetHook(&MoreGameWebView::ResetStatics);

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes "a%2Fb" to "a/b" and gives nothing for a broken escape such as "%4" or "%zz". A plus
// sign stays a plus sign; it is not turned into a space.
std::optional<std::string> PercentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two digits must follow the percent sign. In "%41" the last index needed is 2 and the
        // size is 3, which fits; in "%4" the size is 2, which does not.
        if (i + 2 >= s.size()) return std::nullopt;
        const int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        // Skips the two digits; the loop's own increment moves past the percent sign.
        i += 2;
    }
    return out;
}

}  // namespace

std::optional<WebViewMessage> WebViewMessage::Parse(const std::string& url) {
    const auto sep = url.find("://");
    // Position 0 would mean an empty scheme, as in "://x".
    if (sep == std::string::npos || sep == 0) return std::nullopt;
    WebViewMessage m;
    m.scheme = url.substr(0, sep);
    for (char c : m.scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    const std::string rest = url.substr(sep + 3);
    const auto q = rest.find('?');
    m.path = rest.substr(0, q);
    while (!m.path.empty() && m.path.back() == '/') m.path.pop_back();
    if (q == std::string::npos) return m;
    const std::string query = rest.substr(q + 1);
    size_t start = 0;
    // Setting start to end + 1 after the last pair takes it past the size and ends the loop. For
    // "a=1&b" the pairs are [0,3) and [4,5), then start is 6. Empty pairs, as in "a=1&&b=2", are
    // skipped.
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(start, end - start);
        if (!pair.empty()) {
            const auto eq = pair.find('=');
            // Splitting comes before decoding, so an escaped %26 or %3D inside a value does not
            // cut it. Only the first equals sign separates, and a pair without one becomes a key
            // with an empty value.
            auto key = PercentDecode(pair.substr(0, eq));
            auto value = PercentDecode(eq == std::string::npos ? std::string() : pair.substr(eq + 1));
            // One bad escape rejects the whole message, so no caller acts on a partly read one.
            if (!key || !value) return std::nullopt;
            m.args.emplace(*key, *value);  // the first of repeated keys counts
        }
        start = end + 1;
    }
    return m;
}

void MoreGameWebView::ResetStatics() {
    OnMoreGameBtnClick = nullptr;
    UrlOpener = nullptr;
    moreGameViewTemplate_hor.reset();
    moreGameViewTemplate_ver.reset();
    _current = nullptr;
}

bool MoreGameWebView::OpenExternal(const std::string& url) {
    if (url.rfind("https://", 0) != 0) {
        Debug::LogWarning("more games: not opening \"" + engine::Printable(url) +
                          "\": only https addresses are opened");
        return false;
    }
    return UrlOpener ? UrlOpener(url) : engine::Application::OpenURL(url);
}

// Landscape selects "hb" and portrait "sb": game 7 with the id abc in landscape gives the host
// followed by "/view/hb?type=a&gameid=7&idfa=abc". Both values are encoded so that they cannot add
// parameters of their own.
std::string MoreGameWebView::PageAddress(int gameId, const std::string& unicode, bool landscape) {
    const std::string& host = ServiceHosts::MoreGamesHost();
    if (host.empty()) return {};
    return host + "/view/" + (landscape ? "hb" : "sb") +
           "?type=a&gameid=" + engine::PercentEncode(std::to_string(gameId)) +
           "&idfa=" + engine::PercentEncode(unicode);
}

MoreGameWebView* MoreGameWebView::ShowMoreView(int gameId, const std::string& unicode) {
    // A square screen counts as portrait, because the height must be strictly smaller.
    const bool landscape = engine::Screen::height() < engine::Screen::width();
    // A reference, so the template loaded below is stored in the static slot and reused by the
    // next call for that orientation. After a failed load the slot stays empty and the next call
    // tries again.
    auto& slot = landscape ? moreGameViewTemplate_hor : moreGameViewTemplate_ver;
    if (!slot) {
        auto loaded = engine::Resources::TryLoad<engine::Prefab>(landscape ? TEMPLATE_HOR : TEMPLATE_VER);
        slot = loaded.value;
        if (!slot) {
            Debug::LogError("more games: no page template: " + loaded.error);
            return nullptr;
        }
    }
    engine::GameObject* go =
        engine::Instantiate(*slot, engine::Vector3{0, 0, 0}, engine::Quaternion::identity());
    auto* view = go->GetComponent<MoreGameWebView>();
    if (!view) {
        Debug::LogError("more games: the page template has no MoreGameWebView");
        engine::Destroy(go);
        return nullptr;
    }
    _current = view;
    view->Load(PageAddress(gameId, unicode, landscape));
    return view;
}

// The address is remembered even when it is empty, and an empty one ends here before anything is
// opened. On a mobile platform this method opens nothing itself.
void MoreGameWebView::Load(const std::string& address) {
    _address = address;
    if (engine::TextMesh* t = _addressText.Get()) t->text = address.empty() ? "" : address;
    if (address.empty()) {
        Debug::Log("more games: no page host is set; the panel stays empty");
        return;
    }
    // No embedded browser on the desktop: the page opens beside the game.
    if (!engine::Application::isMobilePlatform()) OpenExternal(address);
}

void MoreGameWebView::OnPageMessage(const std::string& url) {
    auto m = WebViewMessage::Parse(url);
    // Messages with another path are ignored silently. All three arguments must be present,
    // although id and type are only logged and just the link is acted on.
    if (!m || m->path != MESSAGE_PATH) return;
    auto id = m->args.find("id"), type = m->args.find("type"), link = m->args.find("url");
    if (id == m->args.end() || type == m->args.end() || link == m->args.end()) return;
    Debug::Log(std::string(MESSAGE_PATH) + "id:" + engine::Printable(id->second) +
               " type:" + engine::Printable(type->second) + " url:" + engine::Printable(link->second));
    OpenExternal(link->second);
}

// Unlike the other two buttons this one leaves the panel open. The callback gets 2 even when no
// portal is set or the address was refused.
void MoreGameWebView::onMoreGame() {
    const std::string& portal = ServiceHosts::PortalHost();
    if (portal.empty())
        Debug::Log("more games: no portal host is set");
    else
        OpenExternal(portal + "/");
    if (OnMoreGameBtnClick) OnMoreGameBtnClick(2);
}

// The callback is static, so calling it after Destroy needs nothing from this panel.
void MoreGameWebView::onPlay() {
    engine::Destroy(gameObject());
    if (OnMoreGameBtnClick) OnMoreGameBtnClick(1);
}

void MoreGameWebView::onClose() {
    engine::Destroy(gameObject());
    if (OnMoreGameBtnClick) OnMoreGameBtnClick(0);
}

void MoreGameWebView::Awake() {
    // The handler is captured by value because fn is gone once wire returns. The lambdas use this,
    // so their subscriptions are kept in the component itself. A button missing from the template
    // is simply not wired.
    auto wire = [this](const engine::Ref<Kestrum::UI::Touch>& b, void (MoreGameWebView::*fn)()) {
        if (auto* t = b.Get()) _subscriptions.push_back(t->OnUp.Attach([this, fn](int) { (this->*fn)(); }));
    };
    wire(_closeButton, &MoreGameWebView::onClose);
    wire(_playButton, &MoreGameWebView::onPlay);
    wire(_moreGameButton, &MoreGameWebView::onMoreGame);
}

HT_COMPONENT(MoreGameWebView) {
    t.Field("_viewRect", &MoreGameWebView::_viewRect)
        .Field("_addressText", &MoreGameWebView::_addressText)
        .Field("_closeButton", &MoreGameWebView::_closeButton)
        .Field("_playButton", &MoreGameWebView::_playButton)
        .Field("_moreGameButton", &MoreGameWebView::_moreGameButton)
        .Method("onMoreGame", &MoreGameWebView::onMoreGame)
        .Method("onPlay", &MoreGameWebView::onPlay)
        .Method("onClose", &MoreGameWebView::onClose)
        .Method("OnPageMessage", &MoreGameWebView::OnPageMessage);
}
