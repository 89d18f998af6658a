/*
 * Checks how a node's world pose follows from the local transforms above it, and how a world pose
 * set on a node is turned back into local values. Each test builds a small hierarchy in a new
 * scene, changes an ancestor or the parent link, and reads a node again. Reads and changes
 * alternate, so a matrix, inverse or stamp kept from before a change would show up as a wrong
 * value.
 */
#include <functional>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene.h"
#include "engine/math/rotation.h"
#include "support/engine_fixture.h"
#include "support/expect_near.h"

namespace quiver::engine {
namespace {

class NodeTest : public testing::EngineFixture {};

using testing::ExpectNear;

TEST_F(NodeTest, WorldTransformFollowsParentChanges) {
    Scene& scene = NewScene();
    Node* parent = scene.CreateNode("parent");
    Node* child = scene.CreateNode("child", parent);
    child->SetLocalPosition({1, 0, 0});
    parent->SetLocalPosition({10, 0, 0});
    ExpectNear(child->Position(), {11, 0, 0});
    // The quarter turn about z carries the child's local (1, 0, 0) to (0, 1, 0), which the
    // parent's position then moves to (10, 1, 0).
    parent->SetLocalEuler({0, 0, 90});
    ExpectNear(child->Position(), {10, 1, 0});
    parent->SetLocalScale({2, 2, 2});
    ExpectNear(child->Position(), {10, 2, 0});
    ExpectNear(child->LossyScale(), {2, 2, 2});

    // Undoing the parent's transform gives the local value: (0, 0, 0) - (10, 0, 0) = (-10, 0, 0),
    // turned back by 90 degrees is (0, 10, 0), and divided by the scale 2 is (0, 5, 0).
    child->SetPosition({0, 0, 0});
    ExpectNear(child->Position(), {0, 0, 0});
    ExpectNear(child->LocalPosition(), {0, 5, 0});
}

// Placing and turning children in world space reuses the parent's inverse world matrix and
// rotation while they hold:
// every change above the parent, and a switch to another parent, makes it again.
TEST_F(NodeTest, PlacingInWorldSpaceFollowsEveryChangeAboveTheParent) {
    Scene& scene = NewScene();
    Node* grandparent = scene.CreateNode("grandparent");
    Node* parent = scene.CreateNode("parent", grandparent);
    Node* other = scene.CreateNode("other", grandparent);
    Node* child = scene.CreateNode("child", parent);
    Node* cousin = scene.CreateNode("cousin", other);
    other->SetLocalPosition({-4, 1, 0});
    // The changes pile up, as none is undone. The first does nothing, so one round runs on the
    // starting hierarchy.
    const std::function<void()> changes[] = {
        [] {},
        [&] {
            parent->SetLocalPosition({3, -2, 1});
        },
        [&] {
            parent->SetLocalEuler({10, 20, 30});
        },
        [&] {
            grandparent->SetLocalScale({2, 0.5f, 1});
        },
        [&] {
            grandparent->SetLocalEuler({0, 0, 77});
        },
        [&] { parent->SetParent(other); },
        [&] { parent->SetParent(nullptr); },
    };
    const Vec3 target(7.25f, -1.5f, 0.125f);
    const Quat turn = EulerToQuat({15, -40, 100});
    for (std::size_t c = 0; c < std::size(changes); ++c) {
        changes[c]();
        // The child is placed again after the cousin, so values kept for one parent must not serve
        // the other.
        for (Node* placed : {child, cousin, child}) {
            placed->SetPosition(target);
            placed->SetRotation(turn);
            const Node& above = *placed->parent();
            // Exact equality: a reused inverse has to give the same bits as one computed afresh.
            EXPECT_EQ(placed->LocalPosition(),
                      Vec3(glm::inverse(above.LocalToWorld()) * Vec4(target, 1.0f)))
                << "change " << c << ", " << placed->name();
            EXPECT_EQ(placed->LocalRotation(),
                      glm::normalize(glm::inverse(above.Rotation()) * turn))
                << "change " << c << ", " << placed->name();
        }
    }
}

TEST_F(NodeTest, ReparentingKeepsTheWorldPose) {
    Scene& scene = NewScene();
    Node* a = scene.CreateNode("a");
    a->SetLocalPosition({5, 5, 0});
    a->SetLocalEuler({0, 0, 45});
    Node* b = scene.CreateNode("b");
    b->SetLocalPosition({1, 2, 3});
    b->SetParent(a);
    ExpectNear(b->Position(), {1, 2, 3});
    EXPECT_EQ(b->parent(), a);
    b->SetParent(nullptr);
    EXPECT_EQ(b->parent(), nullptr);
    ExpectNear(b->Position(), {1, 2, 3});
}

TEST_F(NodeTest, TransformStampGrowsForTheSubtreeOnChange) {
    Scene& scene = NewScene();
    Node* parent = scene.CreateNode("parent");
    Node* child = scene.CreateNode("child", parent);
    child->Position();
    const auto before = child->TransformStamp();
    parent->SetLocalPosition({1, 0, 0});
    EXPECT_GT(child->TransformStamp(), before);
}

}  // namespace
}  // namespace quiver::engine
