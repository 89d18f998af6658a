#pragma once

#include <memory>

#include "engine/core/texture.h"
#include "engine/ui/graphic.h"

namespace quiver::engine {

/// A texture stretched over the node's rectangle, tinted by `color`. The texture is shared, so
/// a video player's output shows every new frame without copying; nothing is drawn while it is
/// empty.
class RawImage : public Graphic {
  public:
    std::shared_ptr<const Texture> texture;

    static void Describe(TypeBuilder<RawImage>& t);
};

}  // namespace quiver::engine
