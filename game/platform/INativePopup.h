#pragma once
// A message box with up to three buttons, whatever shows it (the phone's dialog, a receiver for
// the phone's answers, or the in-game dialog). A button with an empty label is not shown.
#include <functional>
#include <string>

class INativePopup {
public:
    using Action = std::function<void()>;
    virtual ~INativePopup() = default;
    virtual void OnNativeDialogPopup(const std::string& title, const std::string& content,
                                     const std::string& positiveStr = "ok",
                                     const std::string& negativeStr = "", const std::string& neutralStr = "",
                                     Action positive = {}, Action negative = {}, Action neutral = {}) = 0;
};
