/*
 * Tests that a Handle turns empty once its object is gone, even when the object's table slot has
 * been taken over or the process state has been reset. The first two tests create later objects
 * that could be mistaken for the old one. The last one dereferences empty handles and expects the
 * process to stop with a message.
 */
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/core/object_table.h"
#include "engine/core/scene.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

class HandleTest : public testing::EngineFixture {};

static_assert(std::is_trivially_copyable_v<Handle<Node>>);
// Handles are small values, meant to be copied freely; growing them or giving them a copy
// constructor breaks the build here.
static_assert(sizeof(Handle<Component>) == 8);

TEST_F(HandleTest, AHandleToADeadObjectStaysEmptyWhenItsSlotIsReused) {
    Scene& scene = NewScene();
    Node* first = scene.CreateNode("first");
    const Handle<Node> stale(first);
    const Handle<const Node> constView = stale;
    // Remembered so the test can prove below that the slot really was reused; without that, an
    // empty handle would show little.
    const ObjectTable::Entry slot = first->tableEntry();
    scene.Destroy(first);
    BeginScene();
    Tick();
    EXPECT_FALSE(stale);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(constView.Get(), nullptr);
    EXPECT_TRUE(stale == nullptr);

    Node* second = engine.scene()->CreateNode("second");
    // Same index, new object: the handle must tell the two apart by more than the index.
    EXPECT_EQ(second->tableEntry().index, slot.index);
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_EQ(Handle<Node>(second).Get(), second);
    EXPECT_NE(second->ObjectId(), Object().ObjectId());
}

TEST_F(HandleTest, HandlesKeptAcrossAResetNeverMatchLaterObjects) {
    Handle<Node> kept;
    {
        Scene scene("Old");
        kept = scene.CreateNode("old");
        EXPECT_TRUE(kept);
    }
    const std::size_t alive = ObjectTable::LiveCount();
    ResetProcessState();
    Scene scene("New");
    // Several nodes, to give one the chance to land in the slot that kept refers to.
    for (int i = 0; i < 8; ++i) {
        scene.CreateNode("new");
    }
    // Eight nodes, and one more for the scene.
    EXPECT_EQ(ObjectTable::LiveCount(), alive + 9);
    EXPECT_FALSE(kept);
}

TEST_F(HandleTest, DereferencingADeadHandleStopsWithAMessage) {
    const Handle<Node> never;
    // The statement runs in a child process, and the pattern is matched against what that process
    // writes to stderr.
    EXPECT_DEATH((void)never->name(), "dereferenced a handle to .*Node.* gone or was never set");
    Handle<Node> gone;
    {
        Scene scene("Short");
        // The node dies with its scene at the closing brace, so this handle was once valid, unlike
        // never.
        gone = scene.CreateNode("short");
    }
    EXPECT_DEATH((void)(*gone).name(), "gone or was never set");
}

}  // namespace
}  // namespace quiver::engine
