/*
 * Turns camera settings into view and projection matrices and converts points between world and
 * screen. The target size is static, so one SetTargetSize call changes the aspect of every camera.
 * Enabling a camera puts it in the registry that main() searches, and disabling takes it out.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// Leaves registrySlot_ at its default of -1, because a copy has not been registered itself.
Camera::Camera(const Camera& other)
    : Component(other)
    , fieldOfView_(other.fieldOfView_)
    , orthographic_(other.orthographic_)
    , orthographicSize_(other.orthographicSize_)
    , near_(other.near_)
    , far_(other.far_)
    , background_(other.background_)
    , clear_(other.clear_)
    , cullingMask_(other.cullingMask_)
    , depth_(other.depth_)
{
}

void Camera::OnEnable() { RenderRegistry<Camera>::Add(this, registrySlot_); }

void Camera::OnDisable() { RenderRegistry<Camera>::Remove(this, registrySlot_); }

void Camera::SetClipPlanes(float nearPlane, float farPlane)
{
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::SetTargetSize(int width, int height)
{
    // At least one pixel, so that aspect() and ScreenToWorldPoint never divide by zero.
    targetWidth_ = width > 0 ? width : 1;
    targetHeight_ = height > 0 ? height : 1;
}

float Camera::aspect() const { return static_cast<float>(targetWidth_) / static_cast<float>(targetHeight_); }

glm::mat4 Camera::ViewMatrix() const
{
    // Without a transform the camera sits at the origin. The object's scale is left out, so it
    // cannot distort the view.
    glm::mat4 world(1.0f);
    if (const Transform* t = transform())
        world = glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    // The camera looks along its +z; GL looks along -z: mirror z.
    return glm::scale(glm::mat4(1.0f), Vector3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const
{
    if (orthographic_) {
        const float h = orthographicSize_;
        const float w = h * aspect();
        return glm::ortho(-w, w, -h, h, near_, far_);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const
{
    const glm::mat4 view = ViewMatrix();
    const Vector4 eye = view * Vector4(world, 1.0f);
    const Vector4 clip = ProjectionMatrix() * eye;
    const float w = clip.w != 0 ? clip.w : 1e-6f;
    const Vector3 ndc = Vector3(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * targetWidth_, (ndc.y * 0.5f + 0.5f) * targetHeight_, -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const
{
    const float nx = screen.x / targetWidth_ * 2.0f - 1.0f;
    const float ny = screen.y / targetHeight_ * 2.0f - 1.0f;
    Vector3 eye;
    if (orthographic_) {
        eye = {nx * orthographicSize_ * aspect(), ny * orthographicSize_, -screen.z};
    } else {
        // Half the visible height at this distance: 60 degrees at z = 10 gives tan(30) * 10, about
        // 5.77.
        const float halfH = std::tan(glm::radians(fieldOfView_) * 0.5f) * screen.z;
        eye = {nx * halfH * aspect(), ny * halfH, -screen.z};
    }
    return Vector3(glm::inverse(ViewMatrix()) * Vector4(eye, 1.0f));
}

Camera* Camera::main()
{
    // With several tagged cameras the registry's order decides.
    for (Camera* c : All())
        if (c->gameObject() && c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace engine
