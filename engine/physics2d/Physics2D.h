#pragma once
// The 2D physics world as game code sees it: gravity, the layer matrix, pair ignores and
// queries. The world steps on every fixed step, after FixedUpdate; contact messages follow
// the step.
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    // Read before every step; starts from the project settings.
    static inline Vector2 gravity{0.0f, -9.81f};
    // Whether queries (overlaps, ray casts) report trigger colliders.
    static inline bool queriesHitTriggers = true;

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    // Changes the project's 2D layer matrix for this run.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(const Vector2& point,
                                                    int layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapCircle(const Vector2& point, float radius,
                                     int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(const Vector2& point, float radius,
                                                     int layerMask = DefaultRaycastLayers);
    // `angle` in degrees.
    static Collider2D* OverlapBox(const Vector2& point, const Vector2& size, float angle,
                                  int layerMask = DefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  int layerMask = DefaultRaycastLayers);
    // The nearest collider along the ray (an empty hit when none).
    static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = DefaultRaycastLayers);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance = std::numeric_limits<float>::infinity(),
                                                int layerMask = DefaultRaycastLayers);
};

}  // namespace engine
