#pragma once

#include "engine/core/component.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// Sunlight shining along its node's forward axis, plus the ambient light of the whole scene.
class DirectionalLight : public Component {
  public:
    static void Describe(TypeBuilder<DirectionalLight>& t);

    /// The unit direction the light travels in (the node's forward axis).
    Vec3 Direction() const;

    // A face turned straight at the sun shows its own colour; faces turned away fall to the
    // cool ambient, so walls read darker than their tops.
    Color color{1.0f, 0.95f, 0.86f, 1.0f};  // warm sun
    float intensity = 0.62f;
    Color ambientColor{0.40f, 0.42f, 0.48f, 1.0f};  // cool sky fill
};

}  // namespace quiver::engine
