/*
 * Turns a node in one of two ways, chosen by r_type. A pendulum is set up once in Start and then
 * driven by an endless tween, while a rotation is stepped by Update, so each method returns at
 * once for the other kind.
 */
#include "game/enemies/rotate_object.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/fx/tweens.h"
#include "engine/math/rotation.h"

namespace quiver::game {
namespace {

constexpr int kAxisCount = 3;

}  // namespace

void RotateObject::Describe(engine::TypeBuilder<RotateObject>& t) {
    t.Field("r_type", &RotateObject::r_type);
    t.Field("axis", &RotateObject::axis);
    t.Field("pendulum_dist", &RotateObject::pendulum_dist);
    t.Field("pendumum_time", &RotateObject::pendumum_time);
    t.Field("speed", &RotateObject::speed);
}

void RotateObject::Start() {
    const int index = static_cast<int>(axis);
    // The axis is used as a vector index, so a value outside 0 to 2 leaves the prop still.
    if (r_type != Typee::Pendulum || index < 0 || index >= kAxisCount) {
        return;
    }
    engine::Vec3 swingStart = node().LocalEuler();
    const float rest = swingStart[index];
    // The swing begins at one extreme, not at rest: a rest angle of 10 with a distance of 30 runs
    // from -20 to 40.
    swingStart[index] = rest - pendulum_dist;
    node().SetLocalEuler(swingStart);
    engine::Vec3 swingEnd = swingStart;
    swingEnd[index] = swingStart[index] + 2.0f * pendulum_dist;
    // The start is given, not read back, so angles below 0 do not wrap the long way round.
    engine::Tweens::Start(engine::TweenRequest::Rotation(&node(), swingEnd)
                              .From(swingStart)
                              .Duration(pendumum_time)
                              .Curve(engine::TweenCurve::kEaseInOutSine)
                              .Loop(engine::TweenLoop::kPingPong)
                              .Space(engine::TweenSpace::kLocal));
}

void RotateObject::Update() {
    const int index = static_cast<int>(axis);
    if (r_type != Typee::Rotation || speed == 0.0f || index < 0 || index >= kAxisCount) {
        return;
    }
    engine::Vec3 turn(0.0f);
    turn[index] = speed;
    // Multiplying on the right applies the turn in the node's own frame. The step is per call and
    // not scaled by frame time.
    node().SetLocalRotation(node().LocalRotation() * engine::EulerToQuat(turn));
}

}  // namespace quiver::game
