/*
 * Pins down when component hooks run and in which order: creation, activation, start, update and
 * deactivation. Recorder components append "hook:node" lines to the global gEvents, and each test
 * compares that list after loading a scene, switching something or ticking. Small helper
 * components make changes from inside a hook, which is where the order matters most. Further tests
 * cover copying nodes with their references, copies made during a tick, a scene kept until exit,
 * and lookups. Most tests build the scene first, then call BeginScene, then Tick.
 */
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "support/engine_fixture.h"

namespace quiver::engine {
namespace {

using ::testing::ElementsAre;

// One list for all recorders, so it shows the order across nodes. Tests clear it to leave out the
// events of their setup.
std::vector<std::string> gEvents;

/// Records every hook as "<hook>:<node name>".
class Recorder : public Component {
  public:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }

  private:
    // Uses the node's name rather than its path, so copies of a node write the same line as the
    // original.
    void Note(const char* hook) { gEvents.push_back(std::string(hook) + ":" + node().name()); }
};

/// Deactivates a named node from its creation hook.
class DeactivateOnAwake : public Recorder {
  public:
    void Awake() override {
        Recorder::Awake();
        // FindAny also finds inactive nodes. The victim has to exist, as the result is used
        // without a check.
        scene().FindAny(victim)->SetActive(false);
    }
    std::string victim;
};

/// Adds a Recorder to its node in its first update.
class AddsInUpdate : public Component {
  public:
    void Update() override {
        if (!added) {
            // Set first and kept, so later updates add no further recorder.
            added = true;
            node().AddComponent<Recorder>();
        }
    }
    bool added = false;
};

/// In its update, does `action` to `target` (a recorder elsewhere in the scene).
class Switcher : public Component {
  public:
    // Both fields must be set before the first tick: an empty std::function throws when called.
    void Update() override { action(*target); }
    Recorder* target = nullptr;
    std::function<void(Recorder&)> action;
};

/// Notes its own destruction.
class NotesDestruction : public Recorder {
  public:
    // Written from the destructor, so it shows the object's end even if no hook ran before it.
    ~NotesDestruction() override { gEvents.push_back("destroyed"); }
};

class LifecycleTest : public testing::EngineFixture {
  protected:
    LifecycleTest() { gEvents.clear(); }
};

// One row of the table below: where the target stands, its state before the tick, what the
// switcher does to it, and the events expected from that single tick.
struct SwitchCase {
    const char* name;
    bool targetFirst;     // the target comes before the switcher in scene order
    bool targetDisabled;  // switched off before the tick
    std::function<void(Recorder&)> action;
    std::vector<std::string> events;
};

TEST_F(LifecycleTest, AnUpdateThatSwitchesAComponentDecidesWhetherItUpdatesInTheSamePass) {
    const auto disable = [](Recorder& r) { r.SetEnabled(false); };
    const auto enable = [](Recorder& r) { r.SetEnabled(true); };
    // Ends where it began, but both hooks still run, and the target keeps its turn in the pass.
    const auto offAndOn = [](Recorder& r) {
        r.SetEnabled(false);
        r.SetEnabled(true);
    };
    const auto deactivate = [](Recorder& r) { r.node().SetActive(false); };
    const std::vector<SwitchCase> cases = {
        {"disabled before its turn", false, false, disable, {"disable:target"}},
        {"node deactivated before its turn", false, false, deactivate, {"disable:target"}},
        {"enabled before its turn", false, true, enable, {"enable:target", "update:target"}},
        {"off and on before its turn",
         false,
         false,
         offAndOn,
         {"disable:target", "enable:target", "update:target"}},
        {"enabled after its turn", true, true, enable, {"enable:target"}},
        {"disabled after its turn", true, false, disable, {"update:target", "disable:target"}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene& scene = NewScene();
        // Siblings stand in the order they were created, so creating the target before or after
        // the switcher decides whose update comes first.
        Node* targetNode = c.targetFirst ? scene.CreateNode("target") : nullptr;
        auto* switcher = scene.CreateNode("switch")->AddComponent<Switcher>();
        if (targetNode == nullptr) {
            targetNode = scene.CreateNode("target");
        }
        switcher->target = targetNode->AddComponent<Recorder>();
        // Does nothing on the first tick, which serves only to get both components started.
        switcher->action = [](Recorder&) {};
        BeginScene();
        Tick();  // everything starts
        if (c.targetDisabled) {
            // Done after the target has started, so enabling it again shows no start event in the
            // expected lists.
            switcher->target->SetEnabled(false);
        }
        switcher->action = c.action;
        // Drops the start events and the disable just made, leaving what the tick itself causes.
        gEvents.clear();
        Tick();
        EXPECT_EQ(gEvents, c.events);
        gEvents.clear();
    }
}

TEST_F(LifecycleTest, LoadRunsAllCreationHooksBeforeAnyActivationInSceneOrder) {
    Scene& scene = NewScene();
    Node* a = scene.CreateNode("a");
    a->AddComponent<Recorder>();
    scene.CreateNode("a1", a)->AddComponent<Recorder>();
    scene.CreateNode("b")->AddComponent<Recorder>();
    BeginScene();
    // All three awake before any is enabled, so a hook that runs on activation can count on every
    // other component having been created.
    EXPECT_THAT(gEvents,
                ElementsAre("awake:a", "awake:a1", "awake:b", "enable:a", "enable:a1", "enable:b"));
    gEvents.clear();
    Tick();
    // The same two-step order on the first tick: all starts, then all updates.
    EXPECT_THAT(gEvents,
                ElementsAre("start:a", "start:a1", "start:b", "update:a", "update:a1", "update:b"));
}

TEST_F(LifecycleTest, CreationHookThatDeactivatesASiblingKeepsItsHooksFromRunning) {
    Scene& scene = NewScene();
    // first comes earlier in scene order, so it switches second off before second has had its own
    // awake.
    scene.CreateNode("first")->AddComponent<DeactivateOnAwake>()->victim = "second";
    scene.CreateNode("second")->AddComponent<Recorder>();
    BeginScene();
    Tick();
    // Nothing from second at all, not even a disable, since it had not been enabled.
    EXPECT_THAT(gEvents, ElementsAre("awake:first", "enable:first", "start:first", "update:first"));
}

TEST_F(LifecycleTest, NodeActivatedLaterRunsCreationThenActivationThenStartsNextTick) {
    Scene& scene = NewScene();
    Node* later = scene.CreateNode("later");
    later->SetActive(false);
    // The child gets its recorder before the parent does, yet the parent's hooks run first below:
    // position in the tree counts, not the order of adding.
    scene.CreateNode("child", later)->AddComponent<Recorder>();
    later->AddComponent<Recorder>();
    BeginScene();
    Tick();
    // An inactive node doesn't even awake; both the load and the tick pass it by.
    EXPECT_TRUE(gEvents.empty());

    later->SetActive(true);
    // Activation runs the hooks at once, inside SetActive, without waiting for a tick.
    EXPECT_THAT(gEvents, ElementsAre("awake:later", "awake:child", "enable:later", "enable:child"));
    gEvents.clear();
    // Awake runs once in a component's life, so switching off and on brings just disable and
    // enable.
    later->SetActive(false);
    later->SetActive(true);
    EXPECT_THAT(gEvents,
                ElementsAre("disable:later", "disable:child", "enable:later", "enable:child"));
    gEvents.clear();
    Tick();
    // One start each, although they were enabled twice before the tick.
    EXPECT_THAT(gEvents, ElementsAre("start:later", "start:child", "update:later", "update:child"));
}

TEST_F(LifecycleTest, ChildUnderInactiveParentWakesOnlyWithTheParent) {
    Scene& scene = NewScene();
    Node* parent = scene.CreateNode("parent");
    parent->SetActive(false);
    Node* child = scene.CreateNode("child", parent);
    child->AddComponent<Recorder>();
    BeginScene();
    // Switching the child under an inactive parent changes its own flag but not its state in the
    // scene, so no hook runs.
    child->SetActive(false);
    child->SetActive(true);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(child->ActiveInScene());
    parent->SetActive(true);
    // The child's own flag is on again by now, so waking the parent is enough.
    EXPECT_THAT(gEvents, ElementsAre("awake:child", "enable:child"));
}

TEST_F(LifecycleTest, ComponentAddedDuringATickStartsOnTheNext) {
    Scene& scene = NewScene();
    scene.CreateNode("host")->AddComponent<AddsInUpdate>();
    BeginScene();
    Tick();
    // The recorder was added in the middle of the update pass. It is awake and enabled right away,
    // but start and update wait for the next tick.
    EXPECT_THAT(gEvents, ElementsAre("awake:host", "enable:host"));
    gEvents.clear();
    Tick();
    EXPECT_THAT(gEvents, ElementsAre("start:host", "update:host"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButGetsNoActivationOrUpdates) {
    Scene& scene = NewScene();
    Recorder* recorder = scene.CreateNode("n")->AddComponent<Recorder>();
    // Disabled before the scene begins, so it has not been enabled even once.
    recorder->SetEnabled(false);
    BeginScene();
    Tick();
    // Unlike an inactive node, a disabled component on an active node does awake.
    EXPECT_THAT(gEvents, ElementsAre("awake:n"));
    gEvents.clear();
    recorder->SetEnabled(true);
    Tick();
    // Enabling happens at once, and the tick that follows brings the delayed start along with the
    // first update.
    EXPECT_THAT(gEvents, ElementsAre("enable:n", "start:n", "update:n"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheTickAndEmptiesHandles) {
    Scene& scene = NewScene();
    Node* doomed = scene.CreateNode("doomed");
    doomed->AddComponent<Recorder>();
    Handle<Node> handle(doomed);
    BeginScene();
    gEvents.clear();
    scene.Destroy(doomed);
    // Destroy has only marked the node; until the tick ends, the handle still reaches it.
    EXPECT_TRUE(handle);
    Tick();
    // The doomed node still takes part in the whole tick, start included, and is disabled only at
    // the end of it.
    EXPECT_THAT(gEvents, ElementsAre("start:doomed", "update:doomed", "disable:doomed"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.FindAny("doomed"), nullptr);
}

// -- Copies -----------------------------------------------------------------------------------

class Pointer : public Component {
  public:
    // Names the fields that hold references. The copy test relies on them being carried over and
    // remapped.
    static void Describe(TypeBuilder<Pointer>& t) {
        t.Field("target", &Pointer::target);
        t.Field("peer", &Pointer::peer);
        t.Field("list", &Pointer::list);
    }
    // The three fields cover the shapes a reference can take here: to a node, to a component, and
    // inside a list.
    Handle<Node> target;
    Handle<Pointer> peer;
    std::vector<Handle<Node>> list;
};

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheCopyAndKeepsOutsideOnes) {
    TypeRegistry::Global().Add<Pointer>("TestPointer");
    Scene& scene = NewScene();
    Node* outside = scene.CreateNode("outside");
    Node* prefab = scene.CreateNode("prefab");
    Node* inner = scene.CreateNode("inner", prefab);
    // A value unlike the default, so the check on the copy can't pass by accident.
    inner->SetLocalPosition({1, 2, 3});
    Pointer* pointer = prefab->AddComponent<Pointer>();
    Pointer* innerPointer = inner->AddComponent<Pointer>();
    pointer->target = inner;
    pointer->peer = innerPointer;
    // Mixes both cases in one list: the first entry lies outside the copied branch, the second
    // inside it.
    pointer->list = {outside, inner};
    BeginScene();

    Node* copy = scene.Instantiate(*prefab);
    // The prefab has a single child, so child 0 of the copy corresponds to inner.
    Node* copiedInner = copy->Child(0);
    auto* copied = copy->GetComponent<Pointer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copy, prefab);
    // No parent was given, so the copy stands at the top level.
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copied->target.Get(), copiedInner);
    EXPECT_EQ(copied->peer.Get(), copiedInner->GetComponent<Pointer>());
    // outside was not copied, so there is no counterpart to point to and the reference stays as it
    // was.
    EXPECT_EQ(copied->list[0].Get(), outside);
    EXPECT_EQ(copied->list[1].Get(), copiedInner);
    EXPECT_EQ(copiedInner->LocalPosition(), Vec3(1, 2, 3));
    // The scene has already begun, so the copy is live without waiting for a tick.
    EXPECT_TRUE(copied->IsLive());
    // Remapping touches the copy alone; the prefab still points to its own child.
    EXPECT_EQ(pointer->target.Get(), inner);
}

/// A recorder that copies can be made of.
class Piece : public Recorder {
  public:
    // Nothing to describe: a piece holds no data that a copy would need.
    static void Describe(TypeBuilder<Piece>&) {}
};

/// Copies `piece` under each of `parents` (nullptr: beside the piece) in its first-frame hook.
class Spawner : public Component {
  public:
    void Start() override {
        // The copies are made one after another, so a later one could pick up what an earlier one
        // added; the order of parents matters.
        for (Node* parent : parents) {
            scene().Instantiate(*piece, parent);
        }
    }
    Node* piece = nullptr;
    std::vector<Node*> parents;
};

TEST_F(LifecycleTest, CopiesMadeInAFirstFrameHookUpdateInSceneOrderFromTheNextTick) {
    TypeRegistry::Global().Add<Piece>("TestPiece");
    Scene& scene = NewScene();
    scene.CreateNode("first")->AddComponent<Recorder>();
    Node* holder = scene.CreateNode("holder");
    scene.CreateNode("inner", holder)->AddComponent<Recorder>();
    Node* piece = scene.CreateNode("piece");
    piece->AddComponent<Piece>();
    scene.CreateNode("bit", piece)->AddComponent<Piece>();
    Node* lone = scene.CreateNode("lone");
    auto* spawner = scene.CreateNode("spawner")->AddComponent<Spawner>();
    spawner->piece = piece;
    // Four copies: one after inner under holder, one at the top level, one under lone and one
    // under piece itself. The last makes a node part of its own copy's parent.
    spawner->parents = {holder, nullptr, lone, piece};
    scene.CreateNode("last")->AddComponent<Recorder>();
    BeginScene();
    // The copies are made in this tick, and its events are thrown away; the next tick is the first
    // in which they update.
    Tick();
    gEvents.clear();
    Tick();
    std::vector<std::string> updates;
    // The copies also start in this tick, so their start events have to be filtered out.
    std::copy_if(gEvents.begin(), gEvents.end(), std::back_inserter(updates),
                 [](const std::string& event) { return event.starts_with("update:"); });
    // The copy under `piece` copies `bit` as it was, before the copy was put beside it.
    EXPECT_THAT(updates, ElementsAre("update:first", "update:inner", "update:piece", "update:bit",
                                     "update:piece", "update:bit", "update:piece", "update:bit",
                                     "update:piece", "update:bit", "update:last", "update:piece",
                                     "update:bit"));
}

TEST_F(LifecycleTest, ASceneKeptUntilExitRunsNoHookAndIsNotDestroyed) {
    Scene& scene = NewScene();
    scene.CreateNode("kept")->AddComponent<NotesDestruction>();
    BeginScene();
    Tick();
    // From here on the list would show a disable or a "destroyed", so an empty list at the end
    // proves that neither happened.
    gEvents.clear();
    engine.KeepSceneUntilExit();
    EXPECT_EQ(engine.scene(), nullptr);
    // Ticking without a scene must be harmless, and must not reach the one put aside.
    Tick();
    EXPECT_THAT(gEvents, ::testing::IsEmpty());
}

// -- Lookup -----------------------------------------------------------------------------------

TEST_F(LifecycleTest, LookupsByNamePathAndType) {
    Scene& scene = NewScene();
    Node* hidden = scene.CreateNode("twin");
    // The inactive twin comes first in scene order, so FindActive has to step over it while
    // FindAny returns it.
    hidden->SetActive(false);
    Node* shown = scene.CreateNode("twin");
    Node* deep = scene.CreateNode("deep", scene.CreateNode("group"));
    deep->AddComponent<Recorder>();
    // Gives an inactive node a recorder too, so the lookups by type below must leave it out to get
    // their single answer.
    hidden->AddComponent<Recorder>();
    // Active itself, but under an inactive parent: the later one in scene order is the answer.
    Node* layout = scene.CreateNode("layout");
    layout->SetActive(false);
    // The same row and mark names as the visible branch, but below the inactive layout. A search
    // that looked at each node's own flag alone would stop here.
    scene.CreateNode("mark", scene.CreateNode("row", layout));
    Node* mark = scene.CreateNode("mark", scene.CreateNode("row", scene.CreateNode("layout")));
    BeginScene();
    EXPECT_EQ(scene.FindActive("twin"), shown);
    EXPECT_EQ(scene.FindActive("mark"), mark);
    // A name that doesn't exist gives null, not a failure.
    EXPECT_EQ(scene.FindActive("nowhere"), nullptr);
    EXPECT_EQ(scene.FindAny("twin"), hidden);
    EXPECT_EQ(scene.FindPath("/group/deep"), deep);
    EXPECT_EQ(deep->Path(), "/group/deep");
    // hidden stands earlier and has a recorder as well, but its node is inactive, so the answer is
    // the one on deep.
    EXPECT_EQ(scene.FindComponent<Recorder>(), deep->GetComponent<Recorder>());
    std::vector<Recorder*> all;
    scene.FindComponents(all);
    EXPECT_EQ(all.size(), 1u);
}

}  // namespace
}  // namespace quiver::engine
