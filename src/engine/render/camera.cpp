#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {
namespace {

// Phones taller than this show the width a 9:16 screen shows, not less.
constexpr float kNarrowestFullWidth = 9.0f / 16.0f;
constexpr float kMostCover = 0.9f;

}  // namespace

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("keepPortraitWidth", &Camera::keepPortraitWidth);
    t.Field("topCover", &Camera::topCover);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
}

Mat4 Camera::ViewMatrix() const {
    return ViewMatrixAt(node().Position(), node().Rotation());
}

Mat4 Camera::ViewMatrixAt(const Vec3& position, const Quat& rotation) {
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Odd values from a scene file must not give a singular matrix.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClip, 0.001f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    const float shape = std::max(aspect, 0.0001f);
    float vertical = glm::radians(fov);
    if (keepPortraitWidth && shape < kNarrowestFullWidth) {
        // Same half-width as at 9:16: tan(v / 2) grows as the picture narrows.
        vertical = 2.0f * std::atan(std::tan(vertical * 0.5f) * kNarrowestFullWidth / shape);
    }
    Mat4 projection = glm::perspectiveLH_NO(vertical, shape, nearPlane, farPlane);
    // Scale the picture about its bottom edge so its top meets the cover's lower edge:
    // y' = y (1 - c) - c in clip space, x alike without the shift, so shapes keep their form.
    const float cover = std::clamp(topCover, 0.0f, kMostCover);
    projection[0][0] *= 1.0f - cover;
    projection[1][1] *= 1.0f - cover;
    projection[2][1] -= cover * projection[2][3];
    return projection;
}

bool Camera::Sees(int layer) const {
    if (layer < 0 || layer >= kLayerCount) {
        return false;
    }
    return (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
}

}  // namespace quiver::engine
