#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace quiver::engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// A colour with components in 0..1; alpha 1 is opaque.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

}  // namespace quiver::engine
