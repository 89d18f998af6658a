#include "engine/core/world_inverse.h"

#include <glm/matrix.hpp>

#include "engine/core/node.h"

namespace quiver::engine {

// A node's stamp grows with every change at or above it once its world matrix is made (as it
// is here), and its object id is never reused, so the two name one world matrix.
const Mat4& WorldInverse::Of(const Node& node) {
    const Mat4& world = node.LocalToWorld();
    if (!kept_ || node.ObjectId() != objectId_ || node.TransformStamp() != stamp_) {
        inverse_ = glm::inverse(world);
        objectId_ = node.ObjectId();
        stamp_ = node.TransformStamp();
        kept_ = true;
    }
    return inverse_;
}

}  // namespace quiver::engine
