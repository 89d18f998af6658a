#pragma once

#include "engine/core/component.h"
#include "engine/data/type_registry.h"
#include "engine/math/types.h"

namespace quiver::engine {

/// Sunlight shining along its node's forward axis, plus the ambient light of the whole scene.
class DirectionalLight : public Component {
public:
    static void Describe(TypeBuilder<DirectionalLight>& t);

    /// The unit direction the light travels in (the node's forward axis).
    Vec3 Direction() const;

    Color color{1.0f, 0.95f, 0.85f, 1.0f};
    float intensity = 1.0f;
    Color ambientColor{0.42f, 0.45f, 0.52f, 1.0f};
};

}  // namespace quiver::engine
