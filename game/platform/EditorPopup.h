#pragma once
// The in-game dialog of the desktop (template "Prefabs/Front/EditorPopup"): a title, a message and
// up to three buttons, drawn on the popup sorting layer over a collider that blocks every touch
// meant for what lies beneath. A click closes the dialog and then runs that button's action.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/platform/INativePopup.h"

namespace engine {
class TextMesh;
}
namespace Kestrum::UI {
class Touch;
}

class EditorPopup : public engine::Component, public INativePopup {
    HT_REFLECT(EditorPopup);

public:
    void OnNativeDialogPopup(const std::string& title, const std::string& content,
                             const std::string& positiveStr = "ok", const std::string& negativeStr = "",
                             const std::string& neutralStr = "", Action positive = {}, Action negative = {},
                             Action neutral = {}) override;

    // What the labels show (tests and screenshots).
    std::string Title() const;
    std::string Content() const;
    // The buttons that are shown, in the order positive, negative, neutral.
    int VisibleButtons() const;

private:
    void Close(const Action& action);

    engine::Ref<engine::TextMesh> titleText, contentText, positiveText, negativeText, neutralText;
    engine::Ref<Kestrum::UI::Touch> positiveBtn, negativeBtn, neutralBtn;
    std::vector<engine::Subscription> _subscriptions;
    bool _closed = false;
};
