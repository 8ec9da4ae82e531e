#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class Player;

// Keeps the herd on the island and in view: on every physics step it works out the band of
// heights a zombie's feet may take (between the island's tree line and waterline markers, and
// never so near the view's edges that a zombie would leave the picture) and holds every
// zombie's body to it. The lead gets a band
// narrowed by the formation's reach above and below it, so the herd stops as one when its
// outermost place meets an edge instead of piling up there (a herd too tall for that is pressed
// against the edge, so it can still be steered); a herd that grows past an edge walks back in. A deep herd's
// lead, which the formation moves forward row by row, stops short of the view's front edge.
class PlayableBand : public engine::Component {
    HT_REFLECT(PlayableBand);

public:
    // The band every zombie's feet keep to, in world heights, from the last step.
    float Bottom() const { return _bottom; }
    float Top() const { return _top; }

    void FixedUpdate() override;

private:
    // Highest and lowest formation place relative to the lead (above >= 0 >= below).
    void FormationReach(float& above, float& below) const;

    engine::Ref<engine::Camera> _camera;
    // The tree line and the waterline: the highest and lowest feet on the island (optional).
    engine::Ref<engine::Transform> _islandTop;
    engine::Ref<engine::Transform> _islandBottom;
    engine::Ref<Player> _player;
    // Room a zombie needs above its feet (its body and head) and below them, to stay in view.
    float _headRoom = 0.8f;
    float _footRoom = 0.1f;
    // Room the lead keeps from the view's front edge.
    float _frontRoom = 0.5f;
    // How far from the band's middle the lead may always steer, whatever the formation.
    float _leadRange = 1.2f;
    float _bottom = 0.0f;
    float _top = 0.0f;
};
