/*
 * Fills a dialog's labels and buttons from one call and turns the first button release into its
 * single answer. OnNativeDialogPopup has to run before the buttons answer, because it attaches
 * their handlers. Each handler goes to Close, which shuts out further answers, asks for the
 * object's destruction and then runs the chosen action.
 */
#include "game/platform/EditorPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "game/platform/PopupTexts.h"
#include "game/ui/Touch.h"

using Kestrum::UI::Touch;

void EditorPopup::OnNativeDialogPopup(const std::string& title, const std::string& content,
                                      const std::string& positiveStr, const std::string& negativeStr,
                                      const std::string& neutralStr, Action positive, Action negative,
                                      Action neutral) {
    auto put = [](const engine::Ref<engine::TextMesh>& label, const std::string& text) {
        PopupTexts::Show(label.Get(), text);
    };
    put(titleText, title);
    put(contentText, content);
    put(positiveText, positiveStr);
    put(negativeText, negativeStr);
    put(neutralText, neutralStr);
    // Drops the handlers of an earlier call, so a dialog that is filled again keeps just the new
    // actions.
    _subscriptions.clear();
    auto wire = [&](const engine::Ref<Touch>& button, const std::string& label, Action action) {
        Touch* b = button.Get();
        if (!b) return;
        // An empty label hides the whole button, even if an action was passed for it. The handler
        // is attached all the same.
        b->gameObject()->SetActive(!label.empty());
        _subscriptions.push_back(b->OnUp.Attach([this, action = std::move(action)](int) { Close(action); }));
    };
    wire(positiveBtn, positiveStr, std::move(positive));
    wire(negativeBtn, negativeStr, std::move(negative));
    wire(neutralBtn, neutralStr, std::move(neutral));
}

void EditorPopup::Close(const Action& action) {
    if (_closed) return;  // two buttons released in one frame: the first one answers
    _closed = true;
    Action keep = action;  // the subscriptions holding it go with the dialog
    // Destruction is requested before the action runs, so an action that opens another dialog does
    // so with this one already on its way out.
    engine::Destroy(gameObject());
    if (keep) keep();
}

std::string EditorPopup::Title() const {
    return titleText ? titleText->text : std::string();
}
std::string EditorPopup::Content() const {
    return contentText ? contentText->text : std::string();
}

int EditorPopup::VisibleButtons() const {
    int n = 0;
    // Counts by active state, not by label: with all three buttons present and the labels "ok", ""
    // and "", the result is 1.
    for (auto* b : {positiveBtn.Get(), negativeBtn.Get(), neutralBtn.Get()})
        if (b && b->gameObject()->activeSelf()) ++n;
    return n;
}

HT_COMPONENT(EditorPopup) {
    t.Field("titleText", &EditorPopup::titleText)
        .Field("contentText", &EditorPopup::contentText)
        .Field("positiveText", &EditorPopup::positiveText)
        .Field("negativeText", &EditorPopup::negativeText)
        .Field("neutralText", &EditorPopup::neutralText)
        .Field("positiveBtn", &EditorPopup::positiveBtn)
        .Field("negativeBtn", &EditorPopup::negativeBtn)
        .Field("neutralBtn", &EditorPopup::neutralBtn);
}
