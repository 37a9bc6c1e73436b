#pragma once
// Cameras. A camera looks along its object's local +z axis with +y up and +x
// to the right on screen, as in the mainstream component engines.
//
// Perspective: fieldOfView is the vertical angle in degrees. Orthographic:
// orthographicSize is half the visible height in world units.
// Cameras draw in increasing depth; a later camera draws over the earlier ones
// (clearing only depth when its clear mode says so), which is how the "Actors"
// previews appear above the dialogs. cullingMask holds one bit per layer.
// Screen points are pixels from the bottom-left corner of the target, with z
// the distance in front of the camera in world units.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/render_registry.h"

namespace engine {

enum class CameraClear {
    SolidColor,  // colour and depth
    DepthOnly,  // keeps what earlier cameras drew
    Nothing,
};

class Camera : public Component {
public:
    // Data for other systems: never stepped by the scene.
    bool StepsEachFrame() const override { return false; }
    Camera() = default;
    Camera(const Camera& other);
    std::unique_ptr<Component> CloneComponent() const override { return CloneAs(*this); }
    void OnEnable() override;
    void OnDisable() override;

    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool ortho) { orthographic_ = ortho; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight) { orthographicSize_ = halfHeight; }
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    void SetClipPlanes(float nearPlane, float farPlane);

    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    CameraClear clearFlags() const { return clear_; }
    void SetClearFlags(CameraClear clear) { clear_ = clear; }
    uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }

    // Size of the target in pixels; every camera draws to the whole target.
    int pixelWidth() const { return targetWidth_; }
    int pixelHeight() const { return targetHeight_; }
    float aspect() const;
    // The window (or off-screen surface) size; the renderer sets it every frame.
    static void SetTargetSize(int width, int height);

    // World to camera space, with the camera looking down -z as GL expects.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // A screen point (z = distance in front of the camera) back to the world.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Every enabled camera (unordered).
    static const std::vector<Camera*>& All() { return RenderRegistry<Camera>::All(); }

private:
    friend class RenderRegistry<Camera>;
    static inline int targetWidth_ = 720;
    static inline int targetHeight_ = 1280;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_{0.19f, 0.3f, 0.47f, 1.0f};
    CameraClear clear_ = CameraClear::SolidColor;
    uint32_t cullingMask_ = 0xffffffffu;
    float depth_ = 0;
    int registrySlot_ = -1;
};

}  // namespace engine
