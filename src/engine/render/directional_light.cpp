/*
 * Registers a light's colours and intensity as named fields and takes its direction from its node.
 */
#include "engine/render/directional_light.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/math/vectors.h"

namespace quiver::engine {

void DirectionalLight::Describe(TypeBuilder<DirectionalLight>& t) {
    t.Field("color", &DirectionalLight::color);
    t.Field("intensity", &DirectionalLight::intensity);
    t.Field("ambientColor", &DirectionalLight::ambientColor);
}

// Computed on each call, so it follows the node's turns.
Vec3 DirectionalLight::Direction() const {
    return UnitVector(node().Forward());
}

}  // namespace quiver::engine
