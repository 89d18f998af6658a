/*
 * Answers static physics queries by passing them to the active scene's PhysicsWorld2D. The world
 * is looked up anew on each call, so a change of scene needs no reset here. Without a scene or a
 * world, the ray queries report no hit.
 */
#include "engine/physics/physics_2d.h"

#include "engine/core/engine.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_world_2d.h"

namespace quiver::engine {

RaycastHit2D Physics2D::Raycast(const Vec2& origin, const Vec2& direction, float length) {
    Scene* scene = SceneManager::ActiveScene();
    PhysicsWorld2D* world = scene != nullptr ? scene->FindSystem<PhysicsWorld2D>() : nullptr;
    return world != nullptr ? world->Raycast(origin, direction, length) : RaycastHit2D{};
}

bool Physics2D::RaycastHitsAny(const Vec2& origin, const Vec2& direction, float length) {
    Scene* scene = SceneManager::ActiveScene();
    PhysicsWorld2D* world = scene != nullptr ? scene->FindSystem<PhysicsWorld2D>() : nullptr;
    return world != nullptr && world->RaycastHitsAny(origin, direction, length);
}

CollidersNear Physics2D::CollidersIn(const Bounds2D& area) {
    Scene* scene = SceneManager::ActiveScene();
    // A null world is accepted: the result then answers false to every ray.
    return CollidersNear(scene != nullptr ? scene->FindSystem<PhysicsWorld2D>() : nullptr, area);
}

void Physics2D::AllColliders(std::vector<Collider2D*>& out) {
    // Cleared first, so without an active scene the caller gets an empty list, not stale pointers.
    out.clear();
    if (Scene* scene = SceneManager::ActiveScene()) {
        scene->FindComponents(out);
        std::erase_if(out, [](const Collider2D* collider) { return !collider->IsLive(); });
    }
}

}  // namespace quiver::engine
