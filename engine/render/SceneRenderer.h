#pragma once
// Draws what the cameras see: every enabled renderer and text mesh, camera by camera (by
// depth), each camera's share sorted by sorting layer, order in layer, then distance (farther
// first; ties in creation order). Consecutive draws with one texture go out as one batch.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Camera;
class Component;
class SpriteRenderer;

class SceneRenderer {
public:
    // Renderers and text meshes are listed while they are enabled and active.
    static void Add(Component* drawable, int& slot);
    static void Remove(Component* drawable, int& slot);

    // Draws every camera into the frame of the render device (nothing without one). A frame
    // that would draw exactly what the last one drew (same steps, same textures, same screen,
    // nothing exposed) is left as it is: FrameUnchanged() says so, and it needs no presenting.
    static void RenderFrame();
    static bool FrameUnchanged();
    // What `camera` draws, in draw order (culling mask applied, visibility not).
    static std::vector<Component*> DrawOrder(const Camera& camera);

    // The sprite's quad in world space (bottom-left, bottom-right, top-right, top-left of the
    // unflipped sprite) with its texture coordinates; false without a sprite or texture.
    static bool SpriteCorners(const SpriteRenderer& renderer, Vector3 corners[4], Vector2 uv[4]);
    // A world point in pixels of the drawn frame (origin top-left, y down).
    static Vector2 WorldToDevice(const Camera& camera, const Vector3& world);

    struct Stats {
        int cameras = 0, drawn = 0, batches = 0, triangles = 0, cachedTexts = 0;
    };
    static Stats LastFrame();
    // Forgets cached text images (the device is gone or the process starts afresh).
    static void Reset();
};

}  // namespace engine
