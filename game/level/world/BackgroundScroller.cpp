/*
 * Scrolls the level by moving a row of tiles along x and jumping it back once _maxDistance is
 * reached, while the pictures pass down the row and the last tile receives the next level part.
 * FixedUpdate drives this through loading, waiting and scrolling, with _initialize and _go as the
 * signals to move on. SetTile turns a part into a picture plus optional hazard and background
 * objects. Those objects are tracked in _envObjects and moved separately by MoveObjects until they
 * are finished.
 */
#include "game/level/world/BackgroundScroller.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"
#include "game/level/files/Hazards.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/world/EnvironmentObject.h"
#include "game/level/world/EnvironmentSettings.h"
#include "game/level/world/ILevelAnimation.h"

using namespace engine;

HT_ENUM(BackgroundScroller::STATE, {"LIMBO", BackgroundScroller::STATE::LIMBO},
        {"INITIALIZING", BackgroundScroller::STATE::INITIALIZING}, {"IDLE", BackgroundScroller::STATE::IDLE},
        {"SCROLLING", BackgroundScroller::STATE::SCROLLING});

HT_COMPONENT(BackgroundScroller) {
    t.Field("_maxDistance", &BackgroundScroller::_maxDistance)
        .Field("_difficultyText", &BackgroundScroller::_difficultyText)
        .Field("_tiles", &BackgroundScroller::_tiles)
        .Field("_environmentContainer", &BackgroundScroller::_environmentContainer)
        .Field("_endOfTheWorld", &BackgroundScroller::_endOfTheWorld)
        .Field("Backgrounds", &BackgroundScroller::Backgrounds)
        .Field("BackgroundTemplates", &BackgroundScroller::BackgroundTemplates);
}

// The colour must be set before the first tile is filled, since SetTile and Place hand it to the
// tiles and the objects.
void BackgroundScroller::Awake() {
    // The sixth skin's night look tints the whole island.
    BackgroundColor =
        Loadout::Skin() == 6 ? Color(0.4609375f, 0.4765625f, 0.64453125f, 1.0f) : Color::white();
}

void BackgroundScroller::SetDifficultyText() {
    // Difficulty counts from 0, so the first of 5 levels is shown as 1/5.
    if (TextMesh* text = _difficultyText.Get())
        text->text = std::to_string(Difficulty::CurrentDifficulty + 1) + "/" +
                     std::to_string(Difficulty::DifficultyLevels);
}

void BackgroundScroller::FillTiles() {
    // Ascending order matters: each filled tile takes the next part of the level, so the sequence
    // follows the tile indices.
    for (int i = 0; i < static_cast<int>(_tiles.size()); ++i) SetTile(i);
}

// The tile must not be null; SetTile checks this before calling.
void BackgroundScroller::Place(const Prefab& original, SpriteRenderer* tile, bool announce) {
    GameObject* copy = Instantiate(original, tile->transform()->position(), Quaternion::identity());
    if (!copy) return;
    auto* env = copy->GetComponent<EnvironmentObject>();
    if (!env) {
        // Every placed template carries one on its root; without it nothing would ever remove the copy.
        Debug::LogError("template \"" + original.path +
                        "\" has no EnvironmentObject on its root; not placed");
        DestroyImmediate(copy);
        return;
    }
    float endX = _endOfTheWorld ? _endOfTheWorld->transform()->position().x : 0.0f;
    EnvironmentSettings::EndOfTheWorldX = endX;
    env->Go(tile->gameObject(), endX, BackgroundColor);
    _envObjects.emplace_back(env);
    // The copy keeps its world position when it joins the container, so it stays on the tile where
    // it was placed.
    if (GameObject* container = _environmentContainer.Get())
        copy->transform()->SetParent(container->transform(), true);
    if (!announce || OnIncomingAnimation.Empty()) return;
    // Inactive children are searched too, and only the first animation found is announced, so one
    // placed object raises the event at most once.
    for (Component* c : copy->GetComponentsInChildren<Component>(true)) {
        if (auto* animation = dynamic_cast<ILevelAnimation*>(c)) {
            OnIncomingAnimation.Invoke(animation);
            return;
        }
    }
}

void BackgroundScroller::SetTile(int tileIndex) {
    // Both tile checks come before GetNextPart, so a bad index or an empty reference does not use
    // up a part.
    if (tileIndex < 0 || tileIndex >= static_cast<int>(_tiles.size())) return;
    SpriteRenderer* tile = _tiles[tileIndex].Get();
    if (!tile) return;
    std::optional<SequencePart> part = Levels.GetNextPart(Difficulty::CurrentDifficulty);
    if (!part) return;
    // Listeners hear of the part before its picture and objects are in place, even if its
    // background index turns out to be unknown.
    if (!OnPartPlaced.Empty()) OnPartPlaced.Invoke(*part);
    int picture = part->BackgroundIndex;
    bool knownPicture = picture >= 0 && picture < static_cast<int>(Backgrounds.size());
    if (knownPicture) {
        tile->sprite = Backgrounds[picture];
    } else {
        Debug::LogWarning("level part names background " + std::to_string(picture) + ", but there are " +
                          std::to_string(Backgrounds.size()) + "; the tile keeps its picture");
    }
    tile->color = BackgroundColor;
    if (auto hazard = Hazards::GetHazard(part->Hazard)) Place(*hazard, tile, true);
    // BackgroundTemplates uses the same index as Backgrounds but may be shorter or have empty
    // entries; such a picture simply gets no extra object.
    if (knownPicture && picture < static_cast<int>(BackgroundTemplates.size()) &&
        BackgroundTemplates[picture])
        Place(*BackgroundTemplates[picture], tile, false);
}

void BackgroundScroller::MoveObjects() {
    // Going backwards lets an entry be erased without skipping one, since only entries already
    // visited change place. Move returns true when the object is to leave the list.
    for (int i = static_cast<int>(_envObjects.size()) - 1; i >= 0; --i) {
        EnvironmentObject* env = _envObjects[i].Get();
        // An object destroyed by something else is simply dropped from the list.
        if (!env || env->IsDestroying() || env->Move()) _envObjects.erase(_envObjects.begin() + i);
    }
}

// Each state change takes effect at the next fixed step. A _go raised early stays set until IDLE
// reads it.
void BackgroundScroller::FixedUpdate() {
    switch (_state) {
        case STATE::LIMBO:
            if (_initialize) {
                _initialize = false;
                _state = STATE::INITIALIZING;
            }
            break;
        case STATE::INITIALIZING:
            // Hazards and levels are both read before OnInitialized is raised, so its listeners
            // run after the two loads.
            Hazards::Initialize();
            Levels.Initialize();
            if (!OnInitialized.Empty()) {
                Debug::Log("Initialized!");
                OnInitialized.Invoke();
            }
            _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            if (_go) {
                _go = false;
                // The level has to start first, because FillTiles immediately draws parts from the
                // sequence that StartLevel sets up.
                Levels.StartLevel();
                FillTiles();
                _state = STATE::SCROLLING;
                _displaced = 0.0f;
            }
            break;
        case STATE::SCROLLING: {
            SetDifficultyText();
            // The distance is published before any object moves, so code that reads it during this
            // step gets the current value.
            EnvironmentSettings::Distance = EnvironmentSettings::Speed * Time::fixedDeltaTime;
            const float distance = EnvironmentSettings::Distance;
            // With a limit of 10, a displacement of 9.9 and a step of 0.2, the sum 10.1 is not
            // below the limit, so the row jumps back and starts the new round at 0.2. The jump
            // goes unnoticed only if the limit matches the spacing of the tiles.
            if (_displaced + distance < _maxDistance) {
                _displaced += distance;
                transform()->SetPosition({HOME_X + _displaced, 0, 0});
            } else {
                // Ascending order copies each picture before it is overwritten: A, B, C becomes B,
                // C, C, and SetTile then fills the last tile.
                for (size_t i = 0; i + 1 < _tiles.size(); ++i) {
                    SpriteRenderer* a = _tiles[i].Get();
                    SpriteRenderer* b = _tiles[i + 1].Get();
                    if (a && b) a->sprite = b->sprite;
                }
                // The row moves back before SetTile runs, because Place puts new objects at the
                // tile's position at that moment.
                transform()->SetPosition({HOME_X + distance, 0, 0});
                if (!_tiles.empty()) SetTile(static_cast<int>(_tiles.size()) - 1);
                _displaced = distance;
            }
            MoveObjects();
            break;
        }
    }
}
