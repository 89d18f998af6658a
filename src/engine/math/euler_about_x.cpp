#include "engine/math/euler_about_x.h"

#include <glm/gtx/quaternion.hpp>

namespace quiver::engine {

// The same turns, multiplied in the same order, as EulerToQuat.
EulerAboutX::EulerAboutX(float yDegrees, float zDegrees)
    : ry_(glm::angleAxis(glm::radians(yDegrees), Vec3(0, 1, 0))),
      rz_(glm::angleAxis(glm::radians(zDegrees), Vec3(0, 0, 1))) {}

Quat EulerAboutX::operator()(float xDegrees) const {
    const Quat rx = glm::angleAxis(glm::radians(xDegrees), Vec3(1, 0, 0));
    return ry_ * rx * rz_;
}

}  // namespace quiver::engine
