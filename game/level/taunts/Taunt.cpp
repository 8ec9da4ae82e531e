/*
 * Runs one speech bubble as a state machine in Update: LIMBO settles muteness and the first wait,
 * WAITING looks for a request or the timer, DELAYING picks the line, and TAUNTING hides it when
 * its time is up. From there it goes back to WAITING, or to DONE once the allowed number of lines
 * is spent. Speak only raises a flag that Update reads later. LateUpdate then corrects the
 * position of a visible bubble. All bubbles share CURRENT_LAYER, which SetLine advances.
 */
#include "game/level/taunts/Taunt.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"

using namespace engine;

// The drawing order is process-wide, so an engine reset has to put it back to START_LAYER.
static engine::ResetHook g_reset(&Taunt::ResetStatics);
using Kestrum::Language::Texts;
using TEXTS = Taunt::TEXTS;

HT_ENUM(Taunt::CONTROL, {"AUTO", Taunt::CONTROL::AUTO}, {"MANUAL", Taunt::CONTROL::MANUAL});
HT_ENUM(Taunt::MODE, {"PIRATE", Taunt::MODE::PIRATE}, {"ZOMBIE", Taunt::MODE::ZOMBIE},
        {"RUNAWAY_PIRATE", Taunt::MODE::RUNAWAY_PIRATE}, {"PIG", Taunt::MODE::PIG},
        {"CHICKEN", Taunt::MODE::CHICKEN});
HT_ENUM(Taunt::STATE, {"LIMBO", Taunt::STATE::LIMBO}, {"WAITING", Taunt::STATE::WAITING},
        {"DELAYING", Taunt::STATE::DELAYING}, {"TAUNTING", Taunt::STATE::TAUNTING},
        {"DONE", Taunt::STATE::DONE});

// Only references, tuning values and the test line are registered here; the running state, such as
// _state, the deadlines and _lastTaunt, is not.
HT_COMPONENT(Taunt) {
    t.Field("_bubble", &Taunt::_bubble)
        .Field("_bubbleSprite", &Taunt::_bubbleSprite)
        .Field("_text", &Taunt::_text)
        .Field("_tauntRateMin", &Taunt::_tauntRateMin)
        .Field("_tauntRateMax", &Taunt::_tauntRateMax)
        .Field("_tauntTime", &Taunt::_tauntTime)
        .Field("_chanceToBeMute", &Taunt::_chanceToBeMute)
        .Field("_maxTaunts", &Taunt::_maxTaunts)
        .Field("_control", &Taunt::_control)
        .Field("_mode", &Taunt::_mode)
        .Field("TestTaunt", &Taunt::TestTaunt);
}

namespace {
// A requested line follows after up to this many seconds, so a crowd does not speak in chorus.
constexpr float REQUEST_DELAY_MAX = 1.5f;

// Both ends are included, and the keys between them must be consecutive in the enum, because the
// loop counts through their integer values.
std::vector<TEXTS> Range(TEXTS first, TEXTS last) {
    std::vector<TEXTS> keys;
    for (int k = static_cast<int>(first); k <= static_cast<int>(last); ++k)
        keys.push_back(static_cast<TEXTS>(k));
    return keys;
}
}  // namespace

const std::vector<TEXTS>& Taunt::Lines(MODE mode, int skin) {
    static const std::vector<TEXTS> pirate = Range(TEXTS::PIRATE_TAUNT_01, TEXTS::PIRATE_TAUNT_15);
    static const std::vector<TEXTS> runaway = Range(TEXTS::PIRATE_SCREAM_01, TEXTS::PIRATE_SCREAM_10);
    static const std::vector<TEXTS> pig{TEXTS::ANIMAL_TAUNT_01, TEXTS::ANIMAL_TAUNT_02,
                                        TEXTS::ANIMAL_TAUNT_03};
    static const std::vector<TEXTS> chicken{TEXTS::ANIMAL_TAUNT_02, TEXTS::ANIMAL_TAUNT_03,
                                            TEXTS::ANIMAL_TAUNT_04};
    static const std::array<std::vector<TEXTS>, 8> zombie{{
        {TEXTS::ZOMBIE_TAUNT_01, TEXTS::ZOMBIE_TAUNT_02},
        {TEXTS::ZOMBIE_TAUNT_01, TEXTS::ZOMBIE_TAUNT_02},
        {TEXTS::ZOMBIE_TAUNT_01, TEXTS::ZOMBIE_TAUNT_02},
        {TEXTS::ZOMBIE_TAUNT_03, TEXTS::ZOMBIE_TAUNT_04},
        {TEXTS::ZOMBIE_TAUNT_05, TEXTS::ZOMBIE_TAUNT_06},
        {TEXTS::ZOMBIE_TAUNT_07, TEXTS::ZOMBIE_TAUNT_08},
        {TEXTS::ZOMBIE_TAUNT_09, TEXTS::ZOMBIE_TAUNT_10},
        {TEXTS::ZOMBIE_TAUNT_11, TEXTS::ZOMBIE_TAUNT_12},
    }};
    switch (mode) {
        case MODE::PIRATE:
            return pirate;
        case MODE::RUNAWAY_PIRATE:
            return runaway;
        case MODE::PIG:
            return pig;
        case MODE::CHICKEN:
            return chicken;
        case MODE::ZOMBIE:
            // A stored skin the table does not know speaks the standard skins' lines.
            return zombie[skin >= 0 && skin < static_cast<int>(zombie.size()) ? static_cast<size_t>(skin)
                                                                              : 0];
    }
    // Reached only by a mode value outside the enum.
    return pirate;
}

// The deadlines in _timeToTaunt and _timeToStopTaunting are all measured on this clock, so they
// may be compared only with its values.
float Taunt::Now() {
    return Time::timeSinceLevelLoad;
}

bool Taunt::BubbleShown() const {
    GameObject* bubble = _bubble.Get();
    return bubble && bubble->activeSelf();
}

void Taunt::ShowBubble(bool show) {
    if (GameObject* bubble = _bubble.Get()) bubble->SetActive(show);
}

void Taunt::SetLine(TEXTS key) {
    if (TextMesh* text = _text.Get()) {
        text->font = Texts::GetFont(key, text->font);
        text->lineSpacing = Texts::GetFontSpacing(key);
        text->characterSize = Texts::GetSize(key);
        text->text = Texts::Get(key);
        if (auto* renderer = text->GetComponent<MeshRenderer>()) {
            // The glyphs come from the font's own material, so a change of font must reach the
            // renderer too.
            if (text->font && text->font->material) renderer->SetMaterial(text->font->material);
            renderer->sortingOrder = CURRENT_LAYER + 1;
        }
    }
    if (SpriteRenderer* picture = _bubbleSprite.Get()) picture->sortingOrder = CURRENT_LAYER;
    // Each line takes two orders, the picture on the lower and the text one above. Pictures run 4,
    // 6, up to 30 with text at 31; the next value, 32, exceeds MAX_LAYER and wraps to 4. After a
    // wrap, a new bubble can draw below an older one that is still shown.
    CURRENT_LAYER += 2;
    if (CURRENT_LAYER > MAX_LAYER) CURRENT_LAYER = START_LAYER;
}

void Taunt::Update() {
    float now = Now();
    switch (_state) {
        case STATE::LIMBO:
            // The test for a chance above zero matters because a random value of exactly 0 would
            // otherwise mute an object whose chance is 0. A muted object goes straight to DONE,
            // where later Speak calls have no effect.
            if (_chanceToBeMute > 0.0f && Random::value() <= _chanceToBeMute) {
                ShowBubble(false);
                _state = STATE::DONE;
                break;
            }
            _timeToTaunt = now + Random::Range(_tauntRateMin, _tauntRateMax);
            ShowBubble(false);
            _timesTaunted = 0;
            _state = STATE::WAITING;
            break;
        case STATE::WAITING:
            // A request is looked at before the timer and works in both control modes. The flag
            // stays set until the delay is over, so further requests in that time merge into one
            // line.
            if (_taunt) {
                _timeToTaunt = now + Random::Range(0.0f, REQUEST_DELAY_MAX);
                _state = STATE::DELAYING;
            } else if (_control == CONTROL::AUTO && now >= _timeToTaunt) {
                // The deadline has already passed here, so DELAYING goes on to pick a line at the
                // next Update.
                _state = STATE::DELAYING;
            }
            break;
        case STATE::DELAYING: {
            if (now < _timeToTaunt) break;
            _taunt = false;
            const std::vector<TEXTS>& lines = Lines(_mode, Loadout::Skin());
            // The upper bound is exclusive, so the index stays inside the list.
            int index = Random::Range(0, static_cast<int>(lines.size()));
            SetLine(lines[static_cast<size_t>(index)]);
            // The same line twice in a row is drawn again next frame, bubble still hidden.
            if (index == _lastTaunt) break;
            _lastTaunt = index;
            ShowBubble(true);
            _timeToStopTaunting = now + _tauntTime;
            _state = STATE::TAUNTING;
            break;
        }
        case STATE::TAUNTING:
            if (now >= _timeToStopTaunting) {
                ShowBubble(false);
                // A request made while the bubble was showing is dropped, not queued for later.
                _taunt = false;
                _timeToTaunt = now + Random::Range(_tauntRateMin, _tauntRateMax);
                ++_timesTaunted;
                // Zero or less means no limit. With a limit of 3, the third line ends in DONE,
                // which has no way out.
                _state = (_maxTaunts <= 0 || _timesTaunted < _maxTaunts) ? STATE::WAITING : STATE::DONE;
            }
            break;
        case STATE::DONE:
            break;
    }
}

void Taunt::LateUpdate() {
    if (BubbleShown()) KeepInView();
}

void Taunt::KeepInView() {
    GameObject* bubble = _bubble.Get();
    SpriteRenderer* picture = _bubbleSprite.Get();
    Camera* view = Camera::main();
    if (!bubble || !picture || !picture->sprite || !view || !view->orthographic) return;
    Transform* t = bubble->transform();
    // The home position is taken once, before the first shift, because afterwards the local
    // position may already include a correction.
    if (!_homeKnown) {
        _bubbleHome = t->localPosition();
        _homeKnown = true;
    }
    // Measuring starts from home each time, so shifts do not add up and the bubble returns as soon
    // as there is room.
    t->SetLocalPosition(_bubbleHome);
    const Bounds box = picture->bounds();
    const Vector3 centre = view->transform()->position();
    // The orthographic size is half the view's height. With the camera at y 0 and size 5, top is
    // 4.25 and bottom is -4.95.
    const float halfH = view->orthographicSize, halfW = halfH * view->aspect();
    const float top = centre.y + halfH - HUD_STRIP, bottom = centre.y - halfH + EDGE_MARGIN;
    const float left = centre.x - halfW + EDGE_MARGIN, right = centre.x + halfW - EDGE_MARGIN;
    Vector3 shift;
    if (box.max().y > top) shift.y = top - box.max().y;
    // The bottom test includes the shift already made for the top, so a bubble too tall for the
    // space is aligned to the bottom edge. A box top at 4.6 against a limit of 4.25 gives a shift
    // of -0.35.
    if (box.min().y + shift.y < bottom) shift.y = bottom - box.min().y;
    if (box.min().x < left) shift.x = left - box.min().x;
    // This replaces a shift made for the left edge, so a bubble that overlaps both sides is
    // aligned to the right.
    if (box.max().x > right) shift.x = right - box.max().x;
    if (shift.x != 0 || shift.y != 0) t->SetPosition(t->position() + shift);
}

void Taunt::ConnectToLang() {
    // The callback captures this, so its subscription is held in a member of the same object.
    _langSub = Texts::OnLanguageChanged.Attach([this] { TauntText(); });
}

// Works outside the state machine: it sets no state and no hiding time, so the bubble stays until
// Update next hides it. After the last key the cycle starts again at 0.
void Taunt::TauntText() {
    SetLine(TestTaunt);
    int next = static_cast<int>(TestTaunt) + 1;
    if (next >= static_cast<int>(TEXTS::TOTAL)) next = 0;
    TestTaunt = static_cast<TEXTS>(next);
    ShowBubble(true);
}
