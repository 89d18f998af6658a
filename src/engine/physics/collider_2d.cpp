/*
 * Ties a collider's life to a static body in its scene's physics world. Enabling only registers
 * the collider; the body is made by the first Sync, which later moves or rebuilds it as the node
 * or shape changes. Disabling or destruction removes both, unless the world went first and called
 * ForgetWorld.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world_2d.h"

namespace quiver::engine {

Collider2D::~Collider2D() {
    // Scenes tear down their nodes without deactivating them; the world is still alive then.
    if (world_ != nullptr) {
        // The body goes while world_ is still set, since DestroyBody reaches the Box2D world
        // through it.
        DestroyBody();
        world_->Remove(*this);
    }
}

void Collider2D::OnEnable() {
    world_ = &scene().System<PhysicsWorld2D>();
    world_->Add(*this);
}

void Collider2D::OnDisable() {
    if (world_ == nullptr) {
        return;
    }
    DestroyBody();
    world_->Remove(*this);
    world_ = nullptr;
}

Transform2D Collider2D::WorldTransform() const {
    return Transform2D::Of(node());
}

void Collider2D::AddFixture(b2Body& body, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    // The physics world reads this pointer back to turn a hit fixture into its collider.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body.CreateFixture(&def);
}

bool Collider2D::Sync() {
    const std::uint64_t stamp = node().TransformStamp();
    const bool moved = body_ == nullptr || stamp != syncedStamp_;
    const bool reshaped = offset != builtOffset_ || ShapeChanged();
    if (!moved && !reshaped) {
        return false;
    }
    const Transform2D pose = WorldTransform();
    syncedStamp_ = stamp;
    // Scale is baked into the fixtures, so a new scale needs a rebuild, while a changed position
    // or angle only moves the body.
    if (body_ == nullptr || reshaped || pose.scale != builtScale_) {
        Rebuild(pose);
    } else {
        body_->SetTransform(b2Vec2(pose.position.x, pose.position.y), pose.angle);
    }
    return true;
}

void Collider2D::Rebuild(const Transform2D& pose) {
    DestroyBody();
    if (!pose.IsFinite()) {
        // body_ stays null here, so the next Sync tries again.
        return;  // a node sent to infinity collides nowhere, until it comes back
    }
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pose.position.x, pose.position.y);
    def.angle = pose.angle;
    body_ = world_->world().CreateBody(&def);
    builtScale_ = pose.scale;
    builtOffset_ = offset;
    AddFixtures(*body_, pose.scale);
}

void Collider2D::DestroyBody() {
    if (body_ != nullptr) {
        world_->world().DestroyBody(body_);
        body_ = nullptr;
    }
}

void Collider2D::ForgetWorld() {
    world_ = nullptr;
    body_ = nullptr;
}

}  // namespace quiver::engine
