#pragma once
// The platform dialog on Android, built through the native bridge: a themed alert dialog
// builder with a title, a message and three buttons whose clicks come back as listener calls.
#include "engine/native/NativeValue.h"
#include "game/platform/INativePopup.h"

class AndroidNativePopup : public INativePopup {
public:
    static constexpr const char* LISTENER_INTERFACE = "android.content.DialogInterface$OnClickListener";

    // Runs its action when the dialog calls its "onClick".
    class OnNativeMessageClickListener {
    public:
        explicit OnNativeMessageClickListener(Action callback) : callback(std::move(callback)) {}
        // The native listener object; empty when the bridge could not make one.
        engine::NativeObject Create();
        Action callback;
    };

    void OnNativeDialogPopup(const std::string& title, const std::string& content,
                             const std::string& positiveStr = "ok", const std::string& negativeStr = "",
                             const std::string& neutralStr = "", Action positive = {}, Action negative = {},
                             Action neutral = {}) override;
};
