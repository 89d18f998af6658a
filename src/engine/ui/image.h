#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace quiver::engine {

/// A named sprite, or a flat colour when `sprite` is empty, optionally with rounded corners.
/// The renderer finds sprites by name; `color` tints them.
class Image : public Graphic {
  public:
    std::string sprite;
    float cornerRadius = 0.0f;  // canvas units

    float CornerRadiusPixels() const { return cornerRadius * PixelScale(); }

    static void Describe(TypeBuilder<Image>& t);
};

}  // namespace quiver::engine
