/*
 * Nudges the archer's model away from a wall it is being dragged into. PushedOff derives the
 * direction from the drag and the wall bounds, Update starts a beat from it and lets the offset
 * decay, and the result goes to the pose.
 */
#include "game/look/wall_bump.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "game/level/player.h"
#include "game/look/archer_pose.h"

namespace quiver::game {
namespace {

constexpr float kNoWall = -1.0f;
constexpr float kWallMargin = 2.0f;
constexpr float kTouching = 0.01f;  // within this of the margin counts as against the wall
constexpr float kDeadZonePixels = 18.75f;
constexpr float kSpringBack = 0.75f;  // of the shove kept each tick

// `side` is +1 for a wall on the lower side of the axis and -1 for one on the upper. With a right
// wall at 10, an archer at 8 gives (8 - 10) * -1 = 2 and touches, while one at 7.9 gives 2.1 and
// does not. Being past the wall also counts.
bool Against(float wall, float at, float side) {
    return wall != kNoWall && (at - wall) * side <= kWallMargin + kTouching;
}

}  // namespace

void WallBump::Describe(engine::TypeBuilder<WallBump>& t) {
    t.Field("player", &WallBump::player);
    t.Field("pose", &WallBump::pose);
    t.Field("shove", &WallBump::shove);
    t.Field("beatTicks", &WallBump::beatTicks);
}

engine::Vec2 WallBump::PushedOff(const Player& archer) {
    if (!archer.onhold || archer.isdead != 0 || archer.finish ||
        glm::length(engine::Vec2(archer.mdir)) <= kDeadZonePixels) {
        return engine::Vec2(0.0f);
    }
    const engine::Vec3 at = archer.node().Position();
    // The drag has one sign per axis, so each component ends as -1, 0 or 1; a corner gives both.
    engine::Vec2 away(0.0f);
    if (archer.mdir.x < 0.0f && Against(archer.leftbound, at.x, 1.0f)) {
        away.x += 1.0f;
    }
    if (archer.mdir.x > 0.0f && Against(archer.rightbound, at.x, -1.0f)) {
        away.x -= 1.0f;
    }
    if (archer.mdir.y > 0.0f && Against(archer.topbound, at.y, -1.0f)) {
        away.y -= 1.0f;
    }
    if (archer.mdir.y < 0.0f && Against(archer.bottbound, at.y, 1.0f)) {
        away.y += 1.0f;
    }
    return away;
}

void WallBump::Start() {
    if (!player && node().parent() != nullptr) {
        player = node().parent()->GetComponent<Player>();
    }
    // Testing the handle first keeps a pose set beforehand and stops at the first child that has
    // one.
    for (std::size_t i = 0; !pose && i < node().ChildCount(); ++i) {
        pose = node().Child(i)->GetComponent<ArcherPose>();
    }
}

void WallBump::Update() {
    const Player* archer = player.Get();
    if (archer == nullptr) {
        return;
    }
    const engine::Vec2 away = PushedOff(*archer);
    const bool pushing = away != engine::Vec2(0.0f);
    ++sinceBeat_;
    // A new push beats at once, however recent the last beat; a continued one waits for beatTicks.
    // `pushing` also ensures that normalize never gets a zero vector, and a corner shoves no
    // further than a single wall.
    if (pushing && (!pushing_ || sinceBeat_ >= beatTicks)) {
        offset_ = engine::Vec3(glm::normalize(away) * shove, 0.0f);
        sinceBeat_ = 0;
    }
    pushing_ = pushing;
    // Decays in the beat's own tick too, so a shove of 1.2 first shows as 0.9, then 0.675, and is
    // down to about 0.001 after 24 ticks.
    offset_ *= kSpringBack;
    if (ArcherPose* body = pose.Get()) {
        // The model sits in this node's turned space; the shove is in the world's.
        body->shove = glm::inverse(node().Rotation()) * offset_;
    }
}

}  // namespace quiver::game
