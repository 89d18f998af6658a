#pragma once

#include "engine/math/types.h"

namespace quiver::engine {

/// Euler angles in degrees, applied Z first, then X, then Y, about the parent's axes:
/// q = Ry * Rx * Rz.
Quat EulerToQuat(const Vec3& degrees);

/// The Euler angles (degrees, each in [0, 360)) that EulerToQuat turns back into q.
Vec3 QuatToEuler(const Quat& q);

/// The shortest-arc rotation that turns direction `from` onto direction `to`.
/// Opposite directions turn 180 degrees about an axis perpendicular to `from`.
Quat FromToRotation(const Vec3& from, const Vec3& to);

/// A rotation of `degrees` about `axis` (need not be unit length).
Quat AngleAxis(float degrees, const Vec3& axis);

/// The node axes: rotation applied to +z, +y and +x.
Vec3 ForwardOf(const Quat& q);
Vec3 UpOf(const Quat& q);
Vec3 RightOf(const Quat& q);

}  // namespace quiver::engine
