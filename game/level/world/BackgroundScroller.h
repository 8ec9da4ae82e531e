#pragma once
// Owns the row of background tiles, moves it by the world speed on every physics step and,
// each time the row has moved one tile width, recycles the tiles and places the level's next
// part on the newest one.
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflect.h"
#include "game/level/progress/LevelManager.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class EnvironmentObject;
class ILevelAnimation;

class BackgroundScroller : public engine::Component {
    HT_REFLECT(BackgroundScroller);

public:
    enum class STATE { LIMBO = 0, INITIALIZING = 1, IDLE = 2, SCROLLING = 3 };

    // The scroller's x when the row has not moved.
    static constexpr float HOME_X = 9.5f;

    LevelManager Levels;
    std::vector<std::shared_ptr<engine::Sprite>> Backgrounds;
    std::vector<std::shared_ptr<engine::Prefab>> BackgroundTemplates;
    engine::Color BackgroundColor = engine::Color::white();
    engine::Callback<> OnInitialized;
    engine::Callback<ILevelAnimation*> OnIncomingAnimation;
    // Every part the level hands out, as it is placed (the balance report counts them).
    engine::Callback<const SequencePart&> OnPartPlaced;

    void Init() { _initialize = true; }
    void Go() { _go = true; }
    void SetDifficultyText();
    void FillTiles();
    void SetTile(int tileIndex);
    void MoveObjects();

    STATE State() const { return _state; }
    float Displaced() const { return _displaced; }
    size_t PlacedCount() const { return _envObjects.size(); }
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Tiles() const { return _tiles; }

    void Awake() override;
    void FixedUpdate() override;

private:
    void Place(const engine::Prefab& original, engine::SpriteRenderer* tile, bool announce);

    STATE _state = STATE::LIMBO;
    float _displaced = 0.0f;
    float _maxDistance = 5.12f;
    bool _initialize = false;
    bool _go = false;
    engine::Ref<engine::TextMesh> _difficultyText;
    std::vector<engine::Ref<engine::SpriteRenderer>> _tiles;
    engine::Ref<engine::GameObject> _environmentContainer;
    engine::Ref<engine::GameObject> _endOfTheWorld;
    std::vector<engine::Ref<EnvironmentObject>> _envObjects;
};
