#include "engine/render/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"

namespace quiver::engine {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("clearColor", &Camera::clearColor);
    t.Field("clearFlags", &Camera::clearFlags);
    t.Field("depth", &Camera::depth);
    t.Field("cullingMask", &Camera::cullingMask);
}

Mat4 Camera::ViewMatrix() const {
    const Mat4 cameraToWorld =
        glm::translate(Mat4(1.0f), node().Position()) * glm::mat4_cast(node().Rotation());
    return glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // Odd values from a scene file must not give a singular matrix.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float nearPlane = std::max(nearClip, 0.001f);
    const float farPlane = std::max(farClip, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 0.0001f), nearPlane, farPlane);
}

bool Camera::Sees(int layer) const {
    if (layer < 0 || layer >= kLayerCount) {
        return false;
    }
    return (static_cast<unsigned>(cullingMask) >> layer & 1u) != 0;
}

}  // namespace quiver::engine
