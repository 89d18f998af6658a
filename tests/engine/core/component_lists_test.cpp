/*
 * Tests how a scene lists components of one kind and how the update pass walks them. Marker paths
 * show the order and the filtering of lookups while nodes are created, copied, moved, switched off
 * and destroyed. Noter writes to the global gUpdates as it is updated, and can change the tree in
 * the middle of a pass. The last test asks the type registry which types override Update.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

using ::testing::ElementsAre;

// Paths in the order the updates ran. Shared by all Noters, so a test clears it before the tick it
// wants to examine.
std::vector<std::string> gUpdates;

class Marker : public Component {};

/// Notes its node's path on every update; runs `act` (once) in its first.
class Noter : public Component {
  public:
    void Update() override {
        gUpdates.push_back(node().Path());
        if (act) {
            // The exchange empties act before the call, so the function runs once even though
            // Update comes round every tick.
            std::exchange(act, nullptr)();
        }
    }
    std::function<void()> act;
};

class Quiet : public Component {};
class Loud : public Component {
  public:
    void Update() override {}
};
// Overrides nothing itself; it has the hook only by inheritance, which the registry must notice as
// well.
class LoudToo : public Loud {};

class ComponentListsTest : public testing::EngineFixture {
  protected:
    ComponentListsTest() {
        gUpdates.clear();
        TypeRegistry::Global().Add<Marker>("Marker");
    }

    std::vector<std::string> MarkedPaths(const Scene& scene) {
        std::vector<Marker*> found;
        // The order found is passed on as it is, since the order is what the tests compare.
        scene.FindComponents(found);
        std::vector<std::string> paths;
        for (const Marker* marker : found) {
            paths.push_back(marker->node().Path());
        }
        return paths;
    }
};

TEST_F(ComponentListsTest, AKindsListFollowsTheTreeInSceneOrder) {
    Scene& scene = NewScene();
    Node* a = scene.CreateNode("a");
    Node* b = scene.CreateNode("b");
    Node* c = scene.CreateNode("c");
    // b1 is created after c but is a child of b, so scene order puts it before c: parents first,
    // then their children, then the next sibling.
    for (Node* node : {a, b, scene.CreateNode("b1", b), c}) {
        node->AddComponent<Marker>();
    }
    BeginScene();
    EXPECT_THAT(MarkedPaths(scene), ElementsAre("/a", "/b", "/b/b1", "/c"));

    Node* a1 = scene.CreateNode("a1", a);
    a1->AddComponent<Marker>();
    EXPECT_THAT(MarkedPaths(scene), ElementsAre("/a", "/a/a1", "/b", "/b/b1", "/c"));

    // The copy of b brings b1 along under c, and moving c under a then carries the whole branch
    // with it.
    scene.Instantiate(*b, c);
    c->SetParent(a);
    EXPECT_THAT(MarkedPaths(scene),
                ElementsAre("/a", "/a/a1", "/a/c", "/a/c/b", "/a/c/b/b1", "/b", "/b/b1"));

    b->SetActive(false);
    // The two kinds of "off" differ here. An inactive node drops its whole branch from the list,
    // while a disabled component on an active node stays in it. FindComponent does pass over the
    // disabled one, so it answers with the marker of a1.
    a->GetComponent<Marker>()->SetEnabled(false);
    EXPECT_THAT(MarkedPaths(scene), ElementsAre("/a", "/a/a1", "/a/c", "/a/c/b", "/a/c/b/b1"));
    EXPECT_EQ(scene.FindComponent<Marker>(), a1->GetComponent<Marker>());

    b->SetActive(true);
    scene.Destroy(a1);
    // Removes just the component: c itself stays, and so do the markers below it.
    scene.Destroy(c->GetComponent<Marker>());
    // Destruction takes effect during the tick, so the list is checked after it.
    Tick();
    EXPECT_THAT(MarkedPaths(scene), ElementsAre("/a", "/a/c/b", "/a/c/b/b1", "/b", "/b/b1"));
}

TEST_F(ComponentListsTest, TheUpdatePassWalksTheOrderItBeganWithAndSkipsWhatStopsBeingLive) {
    Scene& scene = NewScene();
    Node* first = scene.CreateNode("first");
    Node* gone = scene.CreateNode("gone");
    Node* back = scene.CreateNode("back");
    Node* moved = scene.CreateNode("moved");
    Node* last = scene.CreateNode("last");
    for (Node* node : {first, gone, back, moved, last}) {
        node->AddComponent<Noter>();
    }
    BeginScene();
    // Starts all five, so that back counts as already started when it is switched on again during
    // the pass.
    Tick();
    back->SetActive(false);
    gUpdates.clear();

    // Runs inside the update of first, while the other four are still waiting for their turn.
    first->GetComponent<Noter>()->act = [&] {
        gone->SetActive(false);
        back->SetActive(true);
        moved->SetParent(last);
        scene.CreateNode("made", first)->AddComponent<Noter>();
    };
    // moved keeps its old turn before last, though its path already shows the new parent; gone is
    // skipped.
    Tick();
    // Started before, live again: updated where it stands. Made now: starts next tick.
    EXPECT_THAT(gUpdates, ElementsAre("/first", "/back", "/last/moved", "/last"));

    gUpdates.clear();
    Tick();
    // The next pass takes up the new tree, so moved now follows its parent.
    EXPECT_THAT(gUpdates, ElementsAre("/first", "/first/made", "/back", "/last", "/last/moved"));
}

TEST_F(ComponentListsTest, TypesKnowWhetherTheyHaveAPerFrameHook) {
    TypeRegistry& registry = TypeRegistry::Global();
    EXPECT_FALSE(registry.Add<Quiet>("Quiet").HasUpdate());
    EXPECT_TRUE(registry.Add<Loud>("Loud").HasUpdate());
    EXPECT_TRUE(registry.Add<LoudToo>("LoudToo").HasUpdate());
}

}  // namespace
}  // namespace quiver::engine
