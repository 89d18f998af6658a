#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace quiver::engine {

class Node;

/// The inverses of one node's world matrix and world rotation, kept until that node's transform
/// may have changed. Placing or turning a child in world space needs its parent's, and the
/// children of one parent are often placed one after another.
class WorldInverse {
  public:
    /// glm::inverse(node.LocalToWorld()), made again only for another node or a changed one.
    const Mat4& MatrixOf(const Node& node);
    /// glm::inverse(node.Rotation()), likewise.
    const Quat& RotationOf(const Node& node);

  private:
    /// Forgets both inverses unless they are of `node` as it is now.
    void Keep(const Node& node);

    std::uint64_t objectId_ = 0;
    std::uint64_t stamp_ = 0;
    bool matrixKept_ = false;
    bool rotationKept_ = false;
    Mat4 matrix_{1.0f};
    Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace quiver::engine
