#pragma once
// The receiver of the iOS dialog's answers: one object per popup keeps the three actions; each
// answer runs its action and destroys the receiver.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "game/platform/INativePopup.h"

class IOSNativePopup : public engine::Component, public INativePopup {
    HT_REFLECT(IOSNativePopup);

public:
    void OnNativeDialogPopup(const std::string& title, const std::string& content,
                             const std::string& positiveStr = "ok", const std::string& negativeStr = "",
                             const std::string& neutralStr = "", Action positive = {}, Action negative = {},
                             Action neutral = {}) override;

    void OnPositiveButtonClick(const std::string& argument);
    void OnNegativeButtonClick(const std::string& argument);
    void OnNeutralButtonClick(const std::string& argument);

private:
    void Answer(const Action& action);

    Action positiveCallback;
    Action negativeCallback;
    Action neutralCallback;
    bool _answered = false;
};
