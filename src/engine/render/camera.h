#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// A perspective camera looking along its node's forward axis (+z of the node). The world is
/// left-handed, so the picture shows +x to the right and +y up.
class Camera : public Component {
  public:
    static void Describe(TypeBuilder<Camera>& t);

    /// World to view space, from the node's world position and rotation (scale ignored).
    Mat4 ViewMatrix() const;
    /// View to clip space for a picture of this width / height.
    Mat4 ProjectionMatrix(float aspect) const;

    float fieldOfView = 50.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color clearColor{0.55f, 0.71f, 0.50f, 1.0f};
};

}  // namespace quiver::engine
