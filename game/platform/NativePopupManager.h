#pragma once
// Shows a message box: the platform dialog on Android, a receiver for the dialog's answers on
// iOS, and the in-game EditorPopup everywhere else (as a child of the manager's object, drawn
// over everything).
//
// Texts: the callers pass the popup texts of PopupTexts, which are the game's own Chinese
// messages when the language is Chinese and their translations otherwise.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "game/platform/INativePopup.h"

class EditorPopup;

class NativePopupManager : public engine::Component {
    HT_REFLECT(NativePopupManager);

public:
    using Action = INativePopup::Action;
    static constexpr const char* DEFAULT_TEMPLATE = "Prefabs/Front/EditorPopup";

    static NativePopupManager* Instance() { return _instance.Get(); }

    static void Popup(const std::string& title, const std::string& content,
                      const std::string& positiveStr = "ok", const std::string& negativeStr = "",
                      const std::string& neutralStr = "", Action positive = {}, Action negative = {},
                      Action neutral = {});

    // The dialog shown last, while it is open (desktop).
    static EditorPopup* Current() { return _current.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::string _templatePath = DEFAULT_TEMPLATE;
    std::shared_ptr<engine::Prefab> editorPopupTemplate;

    static inline engine::Ref<NativePopupManager> _instance;
    static inline engine::Ref<EditorPopup> _current;
};
