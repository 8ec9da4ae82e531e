#pragma once
// The publisher's more-games page over the menu. The phone shows it in an embedded web view;
// the desktop has none, so the page template is an in-game panel with the same three buttons
// (close, play, more games) and the page itself opens in the system browser. The panel says
// where the page went; without a connection (or a host) it says that it needs one, and only
// the close button stays.
//
// Only https addresses are ever opened: the page may ask the game to open a link (a
// "MoreGameMessage"), and a link of any other scheme is logged and ignored.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
class Transform;
}  // namespace engine
namespace Kestrum::UI {
class Touch;
}

// A message the page sends by navigating to "<scheme>://<path>?<query>".
struct WebViewMessage {
    std::string scheme;
    std::string path;
    std::map<std::string, std::string> args;  // percent-decoded

    // Nothing for text that is not of that form.
    static std::optional<WebViewMessage> Parse(const std::string& url);
};

class MoreGameWebView : public engine::Component {
    HT_REFLECT(MoreGameWebView);

public:
    static constexpr const char* TEMPLATE_HOR = "MoreGameWebView_Hor";
    static constexpr const char* TEMPLATE_VER = "MoreGameWebView_Ver";
    static constexpr const char* MESSAGE_PATH = "MoreGameMessage";

    // Told which button closed or used the page: 0 close, 1 play, 2 more games.
    static inline std::function<void(int)> OnMoreGameBtnClick;
    // Opens an address outside the game; the system browser unless a test puts in another.
    static inline std::function<bool(const std::string&)> UrlOpener;

    static MoreGameWebView* ShowMoreView(int gameId, const std::string& unicode);
    // The page address for this screen, on the configured host; empty without a host.
    static std::string PageAddress(int gameId, const std::string& unicode, bool landscape);

    void onMoreGame();
    void onPlay();
    void onClose();
    // A navigation of the page to the web view's message scheme.
    void OnPageMessage(const std::string& url);

    const std::string& Address() const { return _address; }
    // False when the page cannot be shown: no connection, or no host configured.
    bool Online() const { return _online; }
    static MoreGameWebView* Current() { return _current.Get(); }

    void Awake() override;

    static void ResetStatics();

private:
    static bool OpenExternal(const std::string& url);
    void Load(const std::string& address);

    engine::Ref<engine::Transform> _viewRect;
    engine::Ref<engine::TextMesh> _statusText;
    engine::Ref<Kestrum::UI::Touch> _closeButton, _playButton, _moreGameButton;
    std::vector<engine::Subscription> _subscriptions;
    std::string _address;
    bool _online = false;

    static inline std::shared_ptr<engine::Prefab> moreGameViewTemplate_hor;
    static inline std::shared_ptr<engine::Prefab> moreGameViewTemplate_ver;
    static inline engine::Ref<MoreGameWebView> _current;
};
