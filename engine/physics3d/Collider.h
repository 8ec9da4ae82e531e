#pragma once
// Base of the 3D volumes: boxes and spheres that only detect overlaps (they never push) and
// answer ray casts. Every overlapping pair in which at least one volume is a trigger, whose
// layers meet in the project's 3D matrix, reports OnTriggerEnter/Stay/Exit to every component
// of both objects on each fixed step. The shape follows the transform's rotation and scale.
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/physics3d/RaycastHit.h"

namespace engine {

class TriggerWorld;
struct VolumeShape;

class Collider : public Component {
public:
    enum class ShapeKind { BOX, SPHERE };

    Vector3 center;  // in the object's local space
    bool isTrigger = false;

    virtual ShapeKind shapeKind() const = 0;

    // This volume alone, in its current pose.
    bool Raycast(const Ray& ray, RaycastHit& hit,
                 float maxDistance = std::numeric_limits<float>::infinity()) const;
    // World-space centre of the volume.
    Vector3 worldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class TriggerWorld;
    int _slot = -1;  // index in the world's volume list while registered
    bool _hasIgnores = false;
};

}  // namespace engine
