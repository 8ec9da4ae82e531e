/*
 * Picks how a message box is shown on the running platform and hands it the texts and the three
 * callbacks. The Android and iOS branches of Popup need no manager object, so Awake leaves early
 * there. Elsewhere Awake records the instance and loads the dialog template, and Popup creates one
 * dialog from it per call. When no dialog can be made, the positive callback runs so the caller's
 * flow goes on.
 */
#include "game/platform/NativePopupManager.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/platform/Application.h"
#include "game/platform/AndroidNativePopup.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/IOSNativePopup.h"

using engine::Application;
using engine::RuntimePlatform;

void NativePopupManager::Awake() {
    if (Application::platform == RuntimePlatform::Android ||
        Application::platform == RuntimePlatform::IPhonePlayer)
        return;
    // A manager that wakes later replaces the earlier one, which is why OnDestroy clears the
    // reference only when it still names this object.
    _instance = this;
    auto loaded = engine::Resources::TryLoad<engine::Prefab>(_templatePath);
    editorPopupTemplate = loaded.value;
    if (!loaded) engine::Debug::LogError("popups: no dialog template: " + loaded.error);
}

void NativePopupManager::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

void NativePopupManager::Popup(const std::string& title, const std::string& content,
                               const std::string& positiveStr, const std::string& negativeStr,
                               const std::string& neutralStr, Action positive, Action negative,
                               Action neutral) {
    if (Application::platform == RuntimePlatform::IPhonePlayer) {
        // Each popup gets an object of its own name, so answers reach the right receiver.
        std::string name;
        // The name is drawn again while an object already bears it, since a random value can
        // repeat.
        do name = "IOSNativePopup" + std::to_string(engine::Random::value());
        while (engine::GameObject::Find(name));
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<IOSNativePopup>()->OnNativeDialogPopup(title, content, positiveStr, negativeStr,
                                                                neutralStr, std::move(positive),
                                                                std::move(negative), std::move(neutral));
        return;
    }
    if (Application::platform == RuntimePlatform::Android) {
        // This popup object is a temporary that ends with the statement, so nothing may keep a
        // pointer to it.
        AndroidNativePopup().OnNativeDialogPopup(title, content, positiveStr, negativeStr, neutralStr,
                                                 std::move(positive), std::move(negative),
                                                 std::move(neutral));
        return;
    }
    NativePopupManager* manager = _instance.Get();
    // In this fallback the positive callback runs before Popup returns, and the negative and
    // neutral ones are dropped.
    if (!manager || manager->IsDestroying() || !manager->editorPopupTemplate) {
        engine::Debug::Log("TITLE:" + title);
        engine::Debug::Log("Content:" + content);
        if (positive) positive();
        return;
    }
    engine::GameObject* go = engine::Instantiate(*manager->editorPopupTemplate, manager->transform());
    go->transform()->SetAsLastSibling();
    auto* popup = go->GetComponent<EditorPopup>();
    if (!popup) {
        engine::Debug::LogError("popups: the dialog template has no EditorPopup");
        engine::Destroy(go);
        if (positive) positive();
        return;
    }
    // Set before the dialog is filled, so Current() already names it during that call. A second
    // popup replaces the first here even if the first is still open.
    _current = popup;
    popup->OnNativeDialogPopup(title, content, positiveStr, negativeStr, neutralStr, std::move(positive),
                               std::move(negative), std::move(neutral));
}

HT_COMPONENT(NativePopupManager) {
    t.Field("_templatePath", &NativePopupManager::_templatePath);
}
