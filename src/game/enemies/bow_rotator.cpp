/*
 * Turns a node by a fixed step on every update, so the speed follows the frame rate.
 */
#include "game/enemies/bow_rotator.h"

#include "engine/core/node.h"
#include "engine/core/type_registry.h"
#include "engine/math/rotation.h"

namespace quiver::game {

void BowRotator::Update() {
    static const engine::Quat kOneDegreeAboutY =
        engine::EulerToQuat(engine::Vec3(0.0f, 1.0f, 0.0f));
    // The step is multiplied on the right to turn about the node's own axis, even when the node is
    // tilted.
    node().SetLocalRotation(node().LocalRotation() * kOneDegreeAboutY);
}

}  // namespace quiver::game
