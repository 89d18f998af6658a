#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace quiver::engine {

class Node;

/// The inverse of one node's world matrix, kept until that node's transform may have changed.
/// Placing a child in world space needs its parent's inverse, and the children of one parent
/// are often placed one after another.
class WorldInverse {
  public:
    /// glm::inverse(node.LocalToWorld()), made again only for another node or a changed one.
    const Mat4& Of(const Node& node);

  private:
    bool kept_ = false;
    std::uint64_t objectId_ = 0;
    std::uint64_t stamp_ = 0;
    Mat4 inverse_{1.0f};
};

}  // namespace quiver::engine
