/*
 * Adds the box, circle and polygon colliders to the given type registry, each under a name that
 * matches its class.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/type_registry.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace quiver::engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider2D>("BoxCollider2D");
    registry.Add<CircleCollider2D>("CircleCollider2D");
    registry.Add<PolygonCollider2D>("PolygonCollider2D");
}

}  // namespace quiver::engine
