/*
 * Runs the modal panel as a small state machine: Awake starts the countdown and mutes the touch
 * inputs outside the panel, Update counts down and unlocks closing, and Skip or Close ends it
 * through Answer. The result travels as a queued bridge message to the object named in _answerTo.
 * OnDestroy restores the muted inputs and sends a skipped message itself if no answer went out
 * before. The list of muted inputs is shared at file level, which works because Open reuses a
 * panel that is already up.
 */
#include "game/platform/DesktopVideoPanel.h"
#include "game/core/Controls.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/native/NativeBridge.h"
#include "engine/render/TextMesh.h"
#include "game/platform/AdSDK.h"
#include "game/ui/Touch.h"
#include "game/ui/TouchInput.h"

namespace {
// Buttons of the scenes under the panel stay still while it is open.
std::vector<engine::Ref<Kestrum::UI::TouchInput>>& Silenced() {
    // Allocated once and not deleted, so the list still exists if a panel is destroyed while
    // static objects are being torn down at exit.
    static auto* v = new std::vector<engine::Ref<Kestrum::UI::TouchInput>>();
    return *v;
}
}  // namespace

DesktopVideoPanel* DesktopVideoPanel::Open(const std::string& answerTo) {
    if (DesktopVideoPanel* open = Current()) {
        open->_answerTo = answerTo;  // one panel answers the latest request
        return open;
    }
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(TEMPLATE_PATH);
    if (!prefab) {
        engine::Debug::LogWarning(std::string("video panel: ") + prefab.error);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab.value);
    if (!go) return nullptr;
    auto* panel = go->GetComponent<DesktopVideoPanel>();
    // A template without the component would leave an object that nothing can close, so the new
    // instance is destroyed before the failure is reported.
    if (!panel) {
        engine::Debug::LogWarning(std::string("video panel: ") + TEMPLATE_PATH + " has no DesktopVideoPanel");
        engine::Destroy(go);
        return nullptr;
    }
    panel->_answerTo = answerTo;
    engine::DontDestroyOnLoad(go);
    return panel;
}

void DesktopVideoPanel::Awake() {
    _current = this;
    _remaining = COUNTDOWN;
    _state = STATE::COUNTING;
    if (Kestrum::UI::Touch* skip = SkipButton.Get()) _skipSub = skip->OnUp.Attach([this](int) { Skip(); });
    if (Kestrum::UI::Touch* close = CloseButton.Get()) {
        _closeSub = close->OnUp.Attach([this](int) { Close(); });
        // Hidden until Update reaches CAN_CLOSE. The subscription made above stays in place, so
        // showing the button later is enough to make it work.
        close->gameObject()->SetActive(false);
    }
    auto& silenced = Silenced();
    for (Kestrum::UI::TouchInput* input : engine::FindObjectsOfType<Kestrum::UI::TouchInput>()) {
        // The panel's own inputs share its root and must keep working. Inputs that are already
        // disabled are left out of the list, otherwise OnDestroy would switch on something that
        // was off before the panel opened.
        if (input->gameObject()->transform()->root() == transform()->root() || !input->enabled()) continue;
        input->SetEnabled(false);
        silenced.emplace_back(input);
    }
    ShowCountdown();
}

void DesktopVideoPanel::OnDestroy() {
    // An input may have been destroyed while the panel was open, so each reference is checked
    // before it is enabled again.
    for (auto& input : Silenced())
        if (Kestrum::UI::TouchInput* i = input.Get()) i->SetEnabled(true);
    Silenced().clear();
    // Gone without an answer (the process tears the scene down): whoever waits resumes.
    if (_state != STATE::ANSWERED && !_answerTo.empty())
        engine::NativeBridge::QueueMessage(_answerTo, AdSDK::SKIPPED_METHOD, "");
    // Cleared only if it still points here, so the end of an older panel cannot drop the reference
    // to a newer one.
    if (_current.Get() == this) _current.Reset();
}

void DesktopVideoPanel::Update() {
    switch (_state) {
        case STATE::LIMBO:
        case STATE::ANSWERED:
            return;
        case STATE::COUNTING:
            // Unscaled: the level under the panel is paused.
            _remaining = std::max(0.0f, _remaining - engine::Time::unscaledDeltaTime);
            // The clamp above makes the last step land on exactly zero: with 0.01 left and a frame
            // of 0.016 the result is 0, not -0.006.
            if (_remaining <= 0.0f) {
                _state = STATE::CAN_CLOSE;
                if (Kestrum::UI::Touch* close = CloseButton.Get()) close->gameObject()->SetActive(true);
                if (engine::GameObject* mark = FinishedMark.Get()) mark->SetActive(true);
            }
            ShowCountdown();
            // While counting, Back means skipped; in CAN_CLOSE the same key goes to Close and
            // counts as completed.
            if (Controls::Pressed(Controls::ACTION::BACK)) Skip();
            break;
        case STATE::CAN_CLOSE:
            if (Controls::Pressed(Controls::ACTION::BACK) || Controls::Pressed(Controls::ACTION::CONFIRM))
                Close();
            break;
    }
}

void DesktopVideoPanel::ShowCountdown() {
    engine::TextMesh* text = CountdownText.Get();
    if (!text) return;
    // Rounding up keeps a started second visible: 4.2 shows 5, 0.3 shows 1, and the label goes
    // blank only at 0. _shownSeconds starts at -1, so the first call writes the text.
    const int seconds = static_cast<int>(std::ceil(_remaining));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    text->text = seconds > 0 ? std::to_string(seconds) : "";
}

void DesktopVideoPanel::Skip() {
    // Refusing LIMBO and ANSWERED means that a second click before the object is gone sends
    // nothing more.
    if (_state == STATE::COUNTING || _state == STATE::CAN_CLOSE) Answer(AdSDK::SKIPPED_METHOD);
}

void DesktopVideoPanel::Close() {
    if (_state == STATE::CAN_CLOSE) Answer(AdSDK::COMPLETE_METHOD);
}

void DesktopVideoPanel::Answer(const char* method) {
    // Must come before the destruction: OnDestroy looks at this state and would otherwise queue a
    // skipped message after the real answer.
    _state = STATE::ANSWERED;
    engine::NativeBridge::QueueMessage(_answerTo, method, "");
    engine::Destroy(gameObject());
}

HT_ENUM(DesktopVideoPanel::STATE, {"LIMBO", DesktopVideoPanel::STATE::LIMBO},
        {"COUNTING", DesktopVideoPanel::STATE::COUNTING}, {"CAN_CLOSE", DesktopVideoPanel::STATE::CAN_CLOSE},
        {"ANSWERED", DesktopVideoPanel::STATE::ANSWERED});

// The code checks these references for null before using them, so a template may leave one unset
// and only loses that part.
HT_COMPONENT(DesktopVideoPanel) {
    t.Field("SkipButton", &DesktopVideoPanel::SkipButton)
        .Field("CloseButton", &DesktopVideoPanel::CloseButton)
        .Field("CountdownText", &DesktopVideoPanel::CountdownText)
        .Field("FinishedMark", &DesktopVideoPanel::FinishedMark);
}
