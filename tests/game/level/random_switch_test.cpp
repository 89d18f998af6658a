/*
 * Checks which candidate nodes a RandomSwitch leaves active, or copies, for its id, random and
 * instantiate modes. The switch acts when its node becomes active, so a test builds it with
 * MakeSwitch, sets its fields and the static ids, and then calls BeginScene. The ids and
 * CanRandomize are shared by all switches and outlast a scene. The last two tests cover switches
 * nested in a level scene and switches that copy themselves.
 */
#include "game/level/random_switch.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/data/scene_loader.h"
#include "game/common/prefs_keys.h"
#include "game/level/level_fixture.h"

namespace quiver::game {
namespace {

using engine::Node;

const std::filesystem::path kLevelFixtures = std::filesystem::path(QUIVER_FIXTURES_DIR) / "level";

class RandomSwitchTest : public testing::LevelFixture {
  protected:
    /// A switch node with `count` candidate children, all active, listed as its components.
    RandomSwitch& MakeSwitch(int count) {
        engine::Scene& scene = NewScene();
        switchNode = scene.CreateNode("Switch");
        // Tests call this repeatedly; pointers to the nodes of the scene before must not stay in
        // the list.
        candidates.clear();
        for (int i = 0; i < count; ++i) {
            candidates.push_back(scene.CreateNode("Candidate" + std::to_string(i), switchNode));
        }
        auto* sw = switchNode->AddComponent<RandomSwitch>();
        sw->components.assign(candidates.begin(), candidates.end());
        return *sw;
    }
    std::vector<bool> ActiveCandidates() const {
        std::vector<bool> active;
        for (const Node* candidate : candidates) {
            active.push_back(candidate->ActiveSelf());
        }
        return active;
    }
    void LoadLevel(int level) {
        // The level is stored first because the layout is chosen from it while the scene is being
        // set.
        engine::Prefs::SetInt(kLevelKey, level);
        engine.SetScene(
            engine::SceneLoader(kLevelFixtures).LoadFile(kLevelFixtures / "level.json"));
    }
    bool ActiveAt(const char* path) const {
        // Asks for the state in the scene, so a node under an inactive parent counts as inactive
        // even if its own flag is set.
        return engine.scene()->FindPath(path)->ActiveInScene();
    }

    Node* switchNode = nullptr;
    std::vector<Node*> candidates;
};

TEST_F(RandomSwitchTest, IdModesSwitchOnOnlyTheNamedCandidate) {
    struct Case {
        bool usebaseid;
        bool usesetid;
        int baseid;
        int setid;
        std::vector<bool> active;
    };
    // With four candidates, 5 and -1 name none, and then all are switched off rather than left as
    // they were.
    const Case cases[] = {
        {true, false, 2, 0, {false, false, true, false}},
        {true, false, 5, 0, {false, false, false, false}},
        {true, false, -1, 0, {false, false, false, false}},
        {false, true, 0, 1, {false, true, false, false}},
        {true, true, 3, 1, {false, false, false, true}},  // the base index wins
        {false, false, 2, 1, {true, true, true, true}},   // no mode: nothing changes
    };
    for (const Case& c : cases) {
        RandomSwitch& sw = MakeSwitch(4);
        sw.usebaseid = c.usebaseid;
        sw.usesetid = c.usesetid;
        RandomSwitch::baseid = c.baseid;
        RandomSwitch::setid = c.setid;
        BeginScene();
        EXPECT_EQ(ActiveCandidates(), c.active) << "baseid " << c.baseid << " setid " << c.setid;
    }
}

TEST_F(RandomSwitchTest, SwitchRunsAgainEachTimeItsNodeIsActivated) {
    RandomSwitch& sw = MakeSwitch(3);
    sw.usebaseid = true;
    BeginScene();
    // The base index is 0 here, its value after the fixture's reset.
    EXPECT_EQ(ActiveCandidates(), (std::vector<bool>{true, false, false}));
    switchNode->SetActive(false);
    // Changing the shared index alone moves nothing; the switch reads it again on the activation
    // below.
    RandomSwitch::baseid = 1;
    switchNode->SetActive(true);
    EXPECT_EQ(ActiveCandidates(), (std::vector<bool>{false, true, false}));
}

TEST_F(RandomSwitchTest, InstantiateModeAddsAnActiveCopyAndLeavesTheCandidates) {
    RandomSwitch& sw = MakeSwitch(3);
    sw.instantiate = true;
    sw.usesetid = true;
    RandomSwitch::setid = 1;
    for (Node* candidate : candidates) {
        // The sources start inactive, so an active copy shows that the switch activates what it
        // creates and does not just carry over the source's flag.
        candidate->SetActive(false);
    }
    candidates[1]->SetLocalPosition({4.0f, 5.0f, 0.0f});
    engine::Scene& scene = *pending;
    // A child under the source shows that the copy takes the whole subtree with it.
    scene.CreateNode("Wall", candidates[1]);
    BeginScene();
    EXPECT_EQ(ActiveCandidates(), (std::vector<bool>{false, false, false}));
    ASSERT_EQ(switchNode->ChildCount(), 4u);
    // The copy is added after the three candidates, so it is child 3.
    const Node* copy = switchNode->Child(3);
    EXPECT_EQ(copy->name(), "Candidate1");
    EXPECT_TRUE(copy->ActiveInScene());
    EXPECT_EQ(copy->LocalPosition(), engine::Vec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(copy->ChildCount(), 1u);
}

TEST_F(RandomSwitchTest, InstantiateModeWithAnIndexNamingNoCandidateDoesNothing) {
    // One index just past the end and one below zero. Unlike the id modes without instantiate, an
    // index that names nothing leaves the candidates active.
    for (int index : {3, -1}) {
        RandomSwitch& sw = MakeSwitch(3);
        sw.instantiate = true;
        sw.usebaseid = true;
        RandomSwitch::baseid = index;
        BeginScene();
        EXPECT_EQ(switchNode->ChildCount(), 3u) << index;
        EXPECT_EQ(ActiveCandidates(), (std::vector<bool>{true, true, true})) << index;
    }
}

TEST_F(RandomSwitchTest, RandomModeNeverChoosesBelowMinrandom) {
    for (bool usechilds : {true, false}) {
        std::set<int> chosen;
        // Forty fixed seeds are enough for both allowed indices to turn up, and being fixed they
        // give the same result on every run.
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            engine::Random::Seed(seed);
            RandomSwitch& sw = MakeSwitch(3);
            // Turns on random mode for this and every other switch until the shared state is
            // reset, which the fixture does after the test.
            RandomSwitch::CanRandomize = true;
            sw.usechilds = usechilds;
            sw.minrandom = 1;
            sw.usebaseid = true;  // ignored in random mode
            // Also without effect in random mode: the child count below stays at 3, so no copy was
            // made.
            sw.instantiate = true;
            BeginScene();
            const std::vector<bool> active = ActiveCandidates();
            ASSERT_EQ(std::count(active.begin(), active.end(), true), 1) << seed;
            chosen.insert(
                static_cast<int>(std::find(active.begin(), active.end(), true) - active.begin()));
            ASSERT_EQ(switchNode->ChildCount(), 3u);
        }
        // Index 0 lies below minrandom and never appears. The children and the listed components
        // are the same nodes here, so both settings of usechilds must give the same set.
        EXPECT_EQ(chosen, (std::set<int>{1, 2})) << "usechilds " << usechilds;
    }
}

TEST_F(RandomSwitchTest, RandomModeWithMinrandomAtTheCountSwitchesAllOff) {
    RandomSwitch& sw = MakeSwitch(3);
    RandomSwitch::CanRandomize = true;
    // With three candidates the highest index is 2, so no index is left to choose.
    sw.minrandom = 3;
    BeginScene();
    EXPECT_EQ(ActiveCandidates(), (std::vector<bool>{false, false, false}));
}

TEST_F(RandomSwitchTest, NestedLayoutsOfTheLevelSceneFollowTheStoredLevel) {
    struct Case {
        int level;
        std::vector<const char*> active;
        std::vector<const char*> inactive;
    };
    // The outer switch picks the base and the one inside it picks the variant. Level 3 shows an
    // inner choice that names no candidate: both variants of Base0 are off.
    const Case cases[] = {
        {1, {"/Layouts/Base0/Wide"}, {"/Layouts/Base0/Narrow", "/Layouts/Base1"}},
        {2, {"/Layouts/Base0/Narrow"}, {"/Layouts/Base0/Wide", "/Layouts/Base1"}},
        {7, {"/Layouts/Base1/Open"}, {"/Layouts/Base0", "/Layouts/Base1/Pillar"}},
        {3, {}, {"/Layouts/Base0/Wide", "/Layouts/Base0/Narrow", "/Layouts/Base1"}},
    };
    for (const Case& c : cases) {
        // Clears the static ids left by the level before; the stored level itself is written anew
        // by LoadLevel.
        ResetShared();
        LoadLevel(c.level);
        for (const char* path : c.active) {
            EXPECT_TRUE(ActiveAt(path)) << "level " << c.level << " " << path;
        }
        for (const char* path : c.inactive) {
            EXPECT_FALSE(ActiveAt(path)) << "level " << c.level << " " << path;
        }
    }
}

/// A switch on `at` that copies `candidate` (at base layout 0).
void AddCopier(Node* at, Node* candidate) {
    // The list holds one candidate, at index 0, which the base index names as long as the shared
    // state is at its start value.
    auto* sw = at->AddComponent<RandomSwitch>();
    sw->instantiate = true;
    sw->usebaseid = true;
    sw->components.emplace_back(candidate);
}

TEST_F(RandomSwitchTest, SwitchesThatCopyTheirOwnLayoutStopInsteadOfNestingWithoutEnd) {
    // Each case is a broken scene: a copy holds a switch that copies again, and so on.
    struct Case {
        const char* what;
        // The builders capture nothing, so they convert to plain function pointers.
        void (*build)(engine::Scene& scene);
        long stops;  // one for each chain of copies the load starts
    };
    const Case cases[] = {
        {"copies its own node",
         [](engine::Scene& scene) {
             Node* own = scene.CreateNode("Switch");
             AddCopier(own, own);
         },
         1},
        {"copies its parent",
         [](engine::Scene& scene) {
             Node* layout = scene.CreateNode("Layout");
             AddCopier(scene.CreateNode("Switch", layout), layout);
         },
         1},
        {"two switches copy the layout holding the other",
         [](engine::Scene& scene) {
             Node* first = scene.CreateNode("First");
             Node* second = scene.CreateNode("Second");
             AddCopier(scene.CreateNode("Switch", first), second);
             // Each switch copies a layout that holds the other switch, so the load starts two
             // chains, and each has to be stopped once.
             AddCopier(scene.CreateNode("Switch", second), first);
         },
         2},
    };
    for (const Case& c : cases) {
        // Otherwise the stops logged by earlier cases would be counted again.
        log.lines.clear();
        c.build(NewScene());
        // Returning from this call is part of the test, as an unstopped chain would go on copying.
        BeginScene();
        // Matches the end of the message only, so the text before it may vary.
        const auto stopped = std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) {
            return l.ends_with("without end; this one does nothing");
        });
        EXPECT_EQ(stopped, c.stops) << c.what;
    }
}

}  // namespace
}  // namespace quiver::game
