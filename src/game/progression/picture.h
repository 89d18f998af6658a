#pragma once

#include <memory>

#include "engine/core/texture.h"
#include "engine/math/types.h"

namespace quiver::game {

/// A downloaded picture ready to show: a part of a texture and the point it is pinned at.
struct Picture {
    std::shared_ptr<const engine::Texture> texture;
    /// Left, bottom, width and height in texture pixels.
    engine::Vec4 rect{0.0f};
    /// Pin point as a fraction of the rectangle; (0, 0) is its corner.
    engine::Vec2 pivot{0.0f};
};

}  // namespace quiver::game
