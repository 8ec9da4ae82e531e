/*
 * Loops one hazard past the herd. Start applies the requested choices and begins loading; Update
 * waits for the sprites and then the pirates, starts the herd and shows the first template. From
 * then on each Update reads the keys, steers the lead and starts a new pass when the template is
 * gone. The world's speed is shared through EnvironmentSettings: FixedUpdate turns it into a
 * distance per step, and scripted scenes set it to 0 and back to 1.
 */
#include "game/level/hazards/HazardReview.h"

#include <algorithm>
#include <array>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Player.h"
#include "game/level/pirates/PirateList.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/world/EnvironmentObject.h"
#include "game/level/world/EnvironmentSettings.h"
#include "game/level/world/ILevelAnimation.h"

using namespace engine;
using Kestrum::Animation::SpriteAnimationManager;
using Kestrum::CellEngine::Cell;

static engine::ResetHook g_reset(&HazardReview::ResetStatics);

HT_ENUM(HazardReview::STATE, {"LIMBO", HazardReview::STATE::LIMBO}, {"LOADING", HazardReview::STATE::LOADING},
        {"PLAYING", HazardReview::STATE::PLAYING});

HT_COMPONENT(HazardReview) {
    t.Field("Repeat", &HazardReview::Repeat)
        .Field("_label", &HazardReview::_label)
        .Field("_endOfTheWorld", &HazardReview::_endOfTheWorld)
        .Field("_player", &HazardReview::_player)
        .Field("_hazard", &HazardReview::_hazard)
        .Field("_difficulty", &HazardReview::_difficulty)
        .Field("_placeX", &HazardReview::_placeX)
        .Field("_laneTime", &HazardReview::_laneTime)
        .Field("_herdX", &HazardReview::_herdX);
}

HT_ENUM(Hazards::HAZARD, {"HAZARD_NONE", Hazards::HAZARD_NONE}, {"HAZARD_0", Hazards::HAZARD_0},
        {"HAZARD_1", Hazards::HAZARD_1}, {"HAZARD_2", Hazards::HAZARD_2}, {"HAZARD_3", Hazards::HAZARD_3},
        {"HAZARD_4", Hazards::HAZARD_4}, {"HAZARD_5", Hazards::HAZARD_5}, {"HAZARD_6", Hazards::HAZARD_6},
        {"HAZARD_7", Hazards::HAZARD_7}, {"HAZARD_8", Hazards::HAZARD_8}, {"HAZARD_9", Hazards::HAZARD_9},
        {"HAZARD_10", Hazards::HAZARD_10}, {"HAZARD_11", Hazards::HAZARD_11}, {"OUTRO_1", Hazards::OUTRO_1},
        {"INTRO_1", Hazards::INTRO_1}, {"INTRO_2", Hazards::INTRO_2}, {"HAZARD_12", Hazards::HAZARD_12},
        {"HAZARD_13", Hazards::HAZARD_13}, {"HAZARD_14", Hazards::HAZARD_14},
        {"HAZARD_15", Hazards::HAZARD_15});

namespace {
// Heights in weaving order. The middle one comes twice, so the herd goes down and back up without
// jumping from one edge to the other.
constexpr std::array<float, 4> kLanes{1.0f, -0.1f, -1.2f, -0.1f};
// Within this distance of the target the herd is stopped; without the slack it would be pushed to
// and fro around the lane.
constexpr float kLaneSlack = 0.12f;
}  // namespace

void HazardReview::ResetStatics() {
    RequestedHazard.reset();
    RequestedDifficulty.reset();
}

GameObject* HazardReview::Placed() const {
    EnvironmentObject* env = _placed.Get();
    return env ? env->gameObject() : nullptr;
}

void HazardReview::Start() {
    if (RequestedHazard) _hazard = *RequestedHazard;
    if (RequestedDifficulty) _difficulty = *RequestedDifficulty;
    Difficulty::Load();
    // The world stands still while loading, since FixedUpdate then yields a distance of 0.
    EnvironmentSettings::Speed = 0.0f;
    SpriteAnimationManager::Load();
    _state = STATE::LOADING;
}

void HazardReview::Show(Hazards::HAZARD hazard, int difficulty) {
    _hazard = hazard;
    // The inner max keeps the upper bound from dropping below 0 when there are no levels, as
    // std::clamp needs its bounds in order.
    _difficulty = std::clamp(difficulty, 0, std::max(0, Difficulty::DifficultyLevels - 1));
    if (GameObject* old = Placed()) Destroy(old);
    // Dropped here so that Placed does not hand out the old copy when Place makes no new one.
    _placed = nullptr;
    _gone = false;
    // Before PLAYING just the choice is stored; the end of loading calls Show again.
    if (_state == STATE::PLAYING) Place();
}

void HazardReview::Place() {
    // Set before the copy is made, so whatever reads the difficulty while the copy starts up gets
    // the chosen one.
    Difficulty::CurrentDifficulty = _difficulty;
    std::shared_ptr<Prefab> original = Hazards::GetHazard(_hazard);
    // The label comes before the template test, so a hazard without a template still shows its
    // name.
    ShowLabel();
    if (!original) {
        Debug::LogWarning("hazard review: " + std::string(Hazards::Name(_hazard)) + " has no template");
        return;
    }
    GameObject* copy = Instantiate(*original, Vector3{_placeX, 0, 0}, Quaternion::identity());
    auto* env = copy ? copy->GetComponent<EnvironmentObject>() : nullptr;
    if (!env) return;
    float endX = _endOfTheWorld ? _endOfTheWorld->transform()->position().x : 8.5f;
    env->Go(nullptr, endX, Color::white());
    env->SetAutoMove(true);
    _placed = env;
    // A scripted scene gets what the level controller would give it: the world stops while it plays.
    _sceneSubs.clear();
    // The interface is found by casting each component in turn. The break at the end stops at the
    // first match, so at most one scripted scene is hooked up.
    for (Component* c : copy->GetComponentsInChildren<Component>(true)) {
        auto* scene = dynamic_cast<ILevelAnimation*>(c);
        if (!scene) continue;
        _sceneSubs.push_back(scene->OnStart().Attach([this](ILevelAnimation* a) {
            if (_scenePlaying) return;
            // Set before the animation starts, so a second start signal during the scene is
            // ignored.
            _scenePlaying = true;
            a->StartAnimation();
            EnvironmentSettings::Speed = 0.0f;
            if (Player* player = _player.Get()) player->StopHerd(true);
        }));
        _sceneSubs.push_back(scene->OnDone().Attach([this](ILevelAnimation* a) {
            _scenePlaying = false;
            a->StopAnimation();
            a->SetActive(false);
            EnvironmentSettings::Speed = 1.0f;
            if (Player* player = _player.Get()) player->StopHerd(false);
        }));
        break;
    }
}

void HazardReview::ShowLabel() {
    if (TextMesh* label = _label.Get())
        label->text = std::string(Hazards::Name(_hazard)) + "  difficulty " +
                      std::to_string(_difficulty + 1) + "/" + std::to_string(Difficulty::DifficultyLevels) +
                      "  pass " + std::to_string(_passes + 1);
}

void HazardReview::ReadKeys() {
    int hazard = static_cast<int>(_hazard), difficulty = _difficulty;
    if (Input::GetKeyDown(KeyCode::RightBracket)) hazard = (hazard + 1) % Hazards::TemplateCount;
    // Adding the count before the modulo keeps the value from going negative: with 5 templates, 0
    // becomes (0 + 4) % 5 = 4.
    if (Input::GetKeyDown(KeyCode::LeftBracket))
        hazard = (hazard + Hazards::TemplateCount - 1) % Hazards::TemplateCount;
    if (Input::GetKeyDown(KeyCode::Equals)) ++difficulty;
    if (Input::GetKeyDown(KeyCode::Minus)) --difficulty;
    // The difficulty may be out of range here, because Show clamps it. Minus at difficulty 0 asks
    // for -1, which still counts as a change and places the template afresh at 0.
    if (hazard != static_cast<int>(_hazard) || difficulty != _difficulty)
        Show(static_cast<Hazards::HAZARD>(hazard), difficulty);
}

float HazardReview::TargetY(const Cell& lead) {
    // The script goes for the nearest opponent ahead of the lead; with none in sight it weaves
    // through the lanes so every part of the template is crossed.
    const Vector3 at = lead.transform()->position();
    const Cell* best = nullptr;
    float bestDistance = 0.0f;
    for (Cell* cell : FindObjectsOfType<Cell>()) {
        if (cell->Group == 1 || !cell->IsActive()) continue;
        // The world moves towards larger x, so what lies ahead has the smaller x: a lead at -3 and
        // a cell at -5 give 2.
        float ahead = at.x - cell->transform()->position().x;
        // A cell up to 0.3 behind the lead still counts, so the lead does not turn away while the
        // two are level. The smallest value wins, so such a cell comes before one further ahead.
        if (ahead < -0.3f || ahead > 6.0f) continue;
        if (!best || ahead < bestDistance) {
            best = cell;
            bestDistance = ahead;
        }
    }
    if (best) return best->transform()->position().y;
    float now = Time::timeSinceLevelLoad;
    // The first call without a target moves on at once, because the next lane time starts at 0.
    // The lane stays put during a chase, and an expired time moves it on when the chase ends.
    if (now >= _nextLane) {
        _lane = (_lane + 1) % static_cast<int>(kLanes.size());
        _nextLane = now + _laneTime;
    }
    return kLanes[static_cast<size_t>(_lane)];
}

void HazardReview::Steer() {
    Player* player = _player.Get();
    Cell* lead = player ? player->FindLeadCell() : nullptr;
    if (!lead) return;
    // Worked out before the key test, so the lanes keep changing while a key is held.
    float targetY = TargetY(*lead);
    // Held keys steer instead of the script.
    if (Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::DownArrow)) return;
    // With the lead at 0.8 and the target at 1.0 the difference of 0.2 pushes up; at 0.9 the
    // remaining 0.1 is within the slack and stops the herd.
    float dy = targetY - lead->transform()->position().y;
    if (dy > kLaneSlack)
        player->Push(true);
    else if (dy < -kLaneSlack)
        player->Push(false);
    else
        player->Stop();
}

void HazardReview::Update() {
    switch (_state) {
        case STATE::LIMBO:
            break;
        case STATE::LOADING:
            // Go is called on each update from the time the sprites are ready until the pirates
            // are too.
            if (SpriteAnimationManager::IsReady()) PirateList::Go();
            if (!PirateList::IsReady()) break;
            Hazards::Initialize();
            if (Player* player = _player.Get()) {
                player->Go();
                // The herd starts on its place, so the first pass already meets it.
                player->SetPos(Vector3{_herdX, 0, 0});
            }
            EnvironmentSettings::Speed = 1.0f;
            // Must come before Show, which places nothing in any other state.
            _state = STATE::PLAYING;
            Show(_hazard, _difficulty);
            break;
        case STATE::PLAYING:
            ReadKeys();
            Steer();
            // Once the template has left the world, the next pass begins.
            if (!_placed.Get() && !_gone) {
                // Counted before Place, because the label shows the passes plus one. With Repeat
                // off, the gone flag keeps this from counting again on each update, until Show
                // clears it.
                ++_passes;
                if (Repeat)
                    Place();
                else
                    _gone = true;
            }
            break;
    }
}

void HazardReview::FixedUpdate() {
    EnvironmentSettings::Distance = EnvironmentSettings::Speed * Time::fixedDeltaTime;
}
