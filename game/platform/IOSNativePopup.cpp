/*
 * Holds the three actions of one popup until a message names the button that was pressed. Each
 * message handler passes its stored action to Answer, which accepts the first and then destroys
 * the object.
 */
#include "game/platform/IOSNativePopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

// The texts are ignored, since nothing is drawn here; just the actions are kept.
void IOSNativePopup::OnNativeDialogPopup(const std::string&, const std::string&, const std::string&,
                                         const std::string&, const std::string&, Action positive,
                                         Action negative, Action neutral) {
    positiveCallback = std::move(positive);
    negativeCallback = std::move(negative);
    neutralCallback = std::move(neutral);
}

void IOSNativePopup::Answer(const Action& action) {
    // A dialog answers once; a repeated message for the same receiver is dropped.
    if (_answered) return;
    // Set before the action runs, so a message arriving from inside the action is dropped too.
    _answered = true;
    if (action) action();
    engine::Destroy(gameObject());
}

void IOSNativePopup::OnPositiveButtonClick(const std::string&) {
    Answer(positiveCallback);
}
void IOSNativePopup::OnNegativeButtonClick(const std::string&) {
    Answer(negativeCallback);
}
void IOSNativePopup::OnNeutralButtonClick(const std::string&) {
    Answer(neutralCallback);
}

// Registered under their string names so that a message can find them by name.
HT_COMPONENT(IOSNativePopup) {
    t.Method("OnPositiveButtonClick", &IOSNativePopup::OnPositiveButtonClick)
        .Method("OnNegativeButtonClick", &IOSNativePopup::OnNegativeButtonClick)
        .Method("OnNeutralButtonClick", &IOSNativePopup::OnNeutralButtonClick);
}
