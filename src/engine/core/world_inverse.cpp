#include "engine/core/world_inverse.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/node.h"

namespace quiver::engine {

const Mat4& WorldInverse::MatrixOf(const Node& node) {
    const Mat4& world = node.LocalToWorld();
    Keep(node);
    if (!matrixKept_) {
        matrix_ = glm::inverse(world);
        matrixKept_ = true;
    }
    return matrix_;
}

const Quat& WorldInverse::RotationOf(const Node& node) {
    const Quat world = node.Rotation();
    Keep(node);
    if (!rotationKept_) {
        rotation_ = glm::inverse(world);
        rotationKept_ = true;
    }
    return rotation_;
}

// Asked once the node's world transform is made, as both callers make it first: from then on
// its stamp grows with every change at or above it, and an object id is never reused, so the
// two name one world transform.
void WorldInverse::Keep(const Node& node) {
    if (node.ObjectId() == objectId_ && node.TransformStamp() == stamp_) {
        return;
    }
    objectId_ = node.ObjectId();
    stamp_ = node.TransformStamp();
    matrixKept_ = false;
    rotationKept_ = false;
}

}  // namespace quiver::engine
