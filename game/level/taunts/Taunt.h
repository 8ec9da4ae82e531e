#pragma once
// One speech bubble: decides when it shows (own timer and/or on request, after a short
// delay), what it says (a random line of its mode's list, never the same twice in a row, the
// zombie lists by skin), whether this object is mute, and how many lines it says at most.
// Later bubbles draw above earlier ones through a scene-wide order counter. A bubble that would
// leave the view, or reach into the strip of counters along its top, is moved back inside.
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/language/Texts.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class Taunt : public engine::Component {
    HT_REFLECT(Taunt);

public:
    using TEXTS = Kestrum::Language::TextKey;
    enum class CONTROL { AUTO = 0, MANUAL = 1 };
    enum class MODE { PIRATE = 0, ZOMBIE = 1, RUNAWAY_PIRATE = 2, PIG = 3, CHICKEN = 4 };
    enum class STATE { LIMBO = 0, WAITING = 1, DELAYING = 2, TAUNTING = 3, DONE = 4 };

    static constexpr int START_LAYER = 4;
    static constexpr int MAX_LAYER = 30;
    // Drawing order of the next bubble picture; process-wide, never reset by play.
    static inline int CURRENT_LAYER = START_LAYER;

    // Next line of the language test cycle.
    TEXTS TestTaunt = TEXTS::PIRATE_TAUNT_01;

    // Requests a line; repeated requests before it count once.
    void Speak() { _taunt = true; }
    void SetMode(MODE mode) { _mode = mode; }
    MODE Mode() const { return _mode; }
    CONTROL Control() const { return _control; }
    STATE State() const { return _state; }
    int TimesTaunted() const { return _timesTaunted; }
    int LastTaunt() const { return _lastTaunt; }
    bool BubbleShown() const;

    // The line list of a mode; ZOMBIE uses the skin's list (skins outside 0..7 use 0's).
    static const std::vector<TEXTS>& Lines(MODE mode, int skin);

    // Test aid: shows TestTaunt whenever the language changes.
    void ConnectToLang();
    void TauntText();

    void Update() override;
    void LateUpdate() override;

    // World units along the top of the view kept for the counters (trophy, herd, coins, score).
    static constexpr float HUD_STRIP = 0.75f;
    static constexpr float EDGE_MARGIN = 0.05f;

    // Back to the first drawing order (a fresh process).
    static void ResetStatics() { CURRENT_LAYER = START_LAYER; }

private:
    void ShowBubble(bool show);
    // Puts line `key` into the bubble and advances the drawing order.
    void SetLine(TEXTS key);
    static float Now();
    // Moves the shown bubble inside the view, below the counters' strip.
    void KeepInView();

    engine::Ref<engine::GameObject> _bubble;
    engine::Ref<engine::SpriteRenderer> _bubbleSprite;
    engine::Ref<engine::TextMesh> _text;
    float _tauntRateMin = 1.0f;
    float _tauntRateMax = 2.0f;
    float _tauntTime = 2.5f;
    float _chanceToBeMute = 0.0f;
    int _maxTaunts = 0;
    int _timesTaunted = 0;
    float _timeToTaunt = 0.0f;
    float _timeToStopTaunting = 0.0f;
    int _lastTaunt = -1;
    bool _taunt = false;
    CONTROL _control = CONTROL::AUTO;
    MODE _mode = MODE::PIRATE;
    STATE _state = STATE::LIMBO;
    engine::Subscription _langSub;
    engine::Vector3 _bubbleHome;  // the bubble's own local place, before any move into view
    bool _homeKnown = false;
};
