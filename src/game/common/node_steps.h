#pragma once

#include <cstddef>

#include "engine/core/node.h"

namespace quiver::game {

// Screens reach their parts by child position, and a scene may leave one out; these steps
// skip what is missing instead of failing.

/// Child `index` of `node`, or nullptr when either is missing.
engine::Node* ChildOf(engine::Node* node, std::size_t index);
/// Shows or hides `node` when there is one.
void SetShown(engine::Node* node, bool shown);

}  // namespace quiver::game
