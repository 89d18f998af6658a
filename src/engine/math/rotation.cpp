/*
 * Converts between Euler angles in degrees and quaternions, and builds rotations from directions
 * or an axis. EulerToQuat and QuatToEuler must keep the same Y, X, Z factor order, or a round trip
 * would give another rotation.
 */
#include "engine/math/rotation.h"

#include <cmath>

#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace quiver::engine {
namespace {

float WrapDegrees(float degrees) {
    // fmod keeps the sign of its input: 725 gives 5, but -90 stays -90 and needs the added turn to
    // become 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative value can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat EulerToQuat(const Vec3& degrees) {
    const Quat rz = glm::angleAxis(glm::radians(degrees.z), Vec3(0, 0, 1));
    const Quat rx = glm::angleAxis(glm::radians(degrees.x), Vec3(1, 0, 0));
    const Quat ry = glm::angleAxis(glm::radians(degrees.y), Vec3(0, 1, 0));
    return ry * rx * rz;
}

Vec3 QuatToEuler(const Quat& q) {
    float y = 0.0f;
    float x = 0.0f;
    float z = 0.0f;
    // The matrix conversion expects a unit quaternion, and the angles come out in the order y, x,
    // z.
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)),
            WrapDegrees(glm::degrees(z))};
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A zero vector has no direction, so the identity (w comes first) is returned instead of
    // dividing by zero.
    if (fromLength <= 0.0f || toLength <= 0.0f) {
        return Quat(1, 0, 0, 0);
    }
    return glm::rotation(from / fromLength, to / toLength);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float length = glm::length(axis);
    if (length <= 0.0f) {
        return Quat(1, 0, 0, 0);
    }
    return glm::angleAxis(glm::radians(degrees), axis / length);
}

Vec3 ForwardOf(const Quat& q) {
    return q * Vec3(0, 0, 1);
}
Vec3 UpOf(const Quat& q) {
    return q * Vec3(0, 1, 0);
}
Vec3 RightOf(const Quat& q) {
    return q * Vec3(1, 0, 0);
}

}  // namespace quiver::engine
