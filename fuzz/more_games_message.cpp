// Any bytes as a navigation of the more-games page: parsed or refused without a crash, a parsed
// message has a valid scheme, and the page's link is opened only when it is an https address.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Printable.h"
#include "game/platform/MoreGameWebView.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::vector<std::string>* opened = [] {
        auto* list = new std::vector<std::string>;
        MoreGameWebView::UrlOpener = [list](const std::string& url) {
            list->push_back(url);
            return true;
        };
        // Every line the page's text reaches the log with is one printable line.
        engine::Debug::SetSink([](engine::LogLevel, const std::string& line) {
            for (unsigned char c : line)
                if (c < 0x20 || c == 0x7f) std::abort();
        });
        return list;
    }();
    opened->clear();
    const std::string url(reinterpret_cast<const char*>(data), size);
    if (auto m = WebViewMessage::Parse(url)) {
        if (m->scheme.empty()) std::abort();
        for (char c : m->scheme)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
                std::abort();
        if (m->path.find('?') != std::string::npos) std::abort();
    }
    // The page's handler, without a panel: what it opens and what it logs.
    MoreGameWebView view;
    view.OnPageMessage(url);
    for (const std::string& link : *opened)
        if (link.rfind("https://", 0) != 0) std::abort();
    (void)engine::Printable(url);
    return 0;
}
