/*
 * Builds an Android alert dialog through bridge calls, each step feeding the next: the activity
 * gives the resources and package, these give a theme, the theme wraps the context, and the
 * builder made from it takes the texts and buttons. The call returns no choice; a click comes back
 * later through a listener proxy that runs the action of its button.
 */
#include "game/platform/AndroidNativePopup.h"

#include "engine/core/Debug.h"
#include "engine/native/NativeBridge.h"
#include "game/platform/AdSDK.h"

using engine::NativeBridge;

engine::NativeObject AndroidNativePopup::OnNativeMessageClickListener::Create() {
    // The proxy captures a copy of the action instead of this, because the listener object is a
    // temporary that is gone long before the player clicks.
    Action action = callback;
    auto r = NativeBridge::Current().CreateProxy(
        LISTENER_INTERFACE, nullptr, [action](const std::string& method, const engine::NativeArgs&) {
            // Other calls on the proxy are ignored, and a button with an empty action does nothing
            // of its own.
            if (method == "onClick" && action) action();
        });
    return r.Object();
}

void AndroidNativePopup::OnNativeDialogPopup(const std::string& title, const std::string& content,
                                             const std::string& positiveStr, const std::string& negativeStr,
                                             const std::string& neutralStr, Action positive, Action negative,
                                             Action neutral) {
    NativeBridge& bridge = NativeBridge::Current();
    const auto activity = bridge.GetStatic(AdSDK::PLAYER_CLASS, AdSDK::ACTIVITY_FIELD).Object();
    if (!activity) {
        engine::Debug::LogWarning("popup: no Android activity; \"" + title + "\" not shown");
        return;
    }
    // LOLLIPOP is API level 21, so a device at 19 gets the Holo style and one at 21 or above the
    // Material style.
    const int sdkInt = bridge.GetStatic("android.os.Build$VERSION", "SDK_INT").Int();
    const int lollipop = bridge.GetStatic("android.os.Build$VERSION_CODES", "LOLLIPOP").Int();
    const std::string style = sdkInt < lollipop ? "Theme_Holo_Dialog" : "Theme_Material_Light_Dialog";
    const auto resources = bridge.Call(activity, "getResources").Object();
    const std::string package = bridge.Call(activity, "getPackageName").String();
    // The style is looked up by name among the resources of the app's own package.
    const int theme = bridge.Call(resources, "getIdentifier", {style, std::string("style"), package}).Int();
    const auto wrapper = bridge.CreateObject("android.view.ContextThemeWrapper", {activity, theme}).Object();
    const auto builder = bridge.CreateObject("android.app.AlertDialog$Builder", {wrapper}).Object();
    bridge.Call(builder, "setTitle", {title});
    bridge.Call(builder, "setMessage", {content});
    bridge.Call(builder, "setPositiveButton", {positiveStr, OnNativeMessageClickListener(positive).Create()});
    bridge.Call(builder, "setNegativeButton", {negativeStr, OnNativeMessageClickListener(negative).Create()});
    bridge.Call(builder, "setNeutralButton", {neutralStr, OnNativeMessageClickListener(neutral).Create()});
    bridge.Call(builder, "show");
}
