#pragma once
// The desktop's stand-in for a rewarded video: a modal panel on its own camera over everything,
// running on unscaled time (the level is paused under it), with a countdown, a skip button and a
// close button that appears once the countdown is over. It answers like the phone's ad library:
// a message onCallbackVideoComplete (closed after the countdown) or onCallbackVideoSkipped to
// the ad bridge's object.
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
namespace Kestrum::UI {
class Touch;
}

class DesktopVideoPanel : public engine::Component {
    HT_REFLECT(DesktopVideoPanel);

public:
    enum class STATE { LIMBO = 0, COUNTING = 1, CAN_CLOSE = 2, ANSWERED = 3 };
    static constexpr const char* TEMPLATE_PATH = "Prefabs/Platform/DesktopVideoPanel";
    static constexpr float COUNTDOWN = 5.0f;

    engine::Ref<Kestrum::UI::Touch> SkipButton;
    engine::Ref<Kestrum::UI::Touch> CloseButton;
    engine::Ref<engine::TextMesh> CountdownText;
    // Shown once the countdown is over (optional).
    engine::Ref<engine::GameObject> FinishedMark;

    // Opens the panel (from its template) answering to the object `answerTo`; null when the
    // template cannot be made (the caller treats that as a failed video).
    static DesktopVideoPanel* Open(const std::string& answerTo);
    static DesktopVideoPanel* Current() { return _current.Get(); }

    // What the buttons do (also for keyboard use): skip at any time; close once the countdown
    // is over, counting as finished.
    void Skip();
    void Close();

    STATE State() const { return _state; }
    float Remaining() const { return _remaining; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Answer(const char* method);
    void ShowCountdown();

    static inline engine::Ref<DesktopVideoPanel> _current;
    std::string _answerTo;
    STATE _state = STATE::LIMBO;
    float _remaining = COUNTDOWN;
    int _shownSeconds = -1;
    engine::Subscription _skipSub;
    engine::Subscription _closeSub;
};
