#pragma once
// A view of the world. Screen coordinates are pixels with the origin at the bottom-left of
// the screen; viewport coordinates run from (0, 0) bottom-left to (1, 1) top-right of the
// camera's own rectangle; z of a screen or viewport point is the distance from the camera
// along its forward axis (+z in its own space).
//
// Orthographic cameras show orthographicSize world units above and below their centre;
// perspective ones a vertical fieldOfView in degrees. MirrorX shows world x running right to
// left (the sprites mirror with it; text is drawn unmirrored). The transform's position and
// rotation place the camera; its scale is ignored.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;                                          // lower depths draw first
    int cullingMask = -1;                                        // bit n set: objects on layer n are drawn
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;  // Skybox clears like SolidColor
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect{0, 0, 1, 1};  // normalised viewport rectangle on the screen
    bool MirrorX = false;

    // The enabled camera tagged "MainCamera", else the first enabled one; null without any.
    static Camera* main();
    // Enabled cameras in draw order (by depth).
    static std::vector<Camera*> allCameras();

    // The camera's rectangle on the screen in pixels (origin bottom-left).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the screen point (orthographic: along the camera's forward).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Camera-space point (+z forward) of a world point, and back.
    Vector3 WorldToCameraPoint(const Vector3& world) const;
    Vector3 CameraToWorldPoint(const Vector3& local) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    // Normalised device x, y (-1..1 across the camera's rectangle) of a camera-space point.
    Vector2 CameraToNdc(const Vector3& c) const;
    Vector3 NdcToCamera(float nx, float ny, float z) const;
};

}  // namespace engine
