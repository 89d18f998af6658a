/*
 * Runs SceneLoader over JSON text and files and checks the scenes it builds, the messages of the
 * SceneErrors it throws and the limits it stops at. Most of the inline scenes use Everything, a
 * component with a field of each supported kind, which WithEverything places beside a node that
 * its references can point at. The fixture registers the component types by name before each test,
 * since the loader finds them through the global TypeRegistry. Later tests follow the loaded
 * fields further: back into JSON, through Scene::Begin and through Instantiate.
 */
#include "engine/data/scene_loader.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/core/type_registry.h"
#include "engine/data/scene_limits.h"
#include "engine/engine_types.h"

namespace quiver::engine {

enum class Mood { kCalm, kAngry };
template <>
struct EnumNames<Mood> {
    // Listed in the order of Mood's enumerators, so "Angry" reads as kAngry. The same list
    // supplies the "expected one of Calm, Angry" message.
    static constexpr std::array kNames{"Calm", "Angry"};
};

namespace {

const std::filesystem::path kScenes = std::filesystem::path(QUIVER_FIXTURES_DIR) / "scenes";

// Empty on purpose: it only has to be a component type that differs from Everything, so that typed
// references can match or fail to match.
class Target : public Component {};

// A plain record rather than a component, described through a FieldList. Its marker shows that
// references nested inside a list of records are resolved on loading and remapped on Instantiate,
// just like those directly on a component.
struct Waypoint {
    Vec3 at{0.0f};
    int weight = 0;
    Handle<Node> marker;
    static void Describe(FieldList<Waypoint>& f) {
        f.Field("at", &Waypoint::at);
        f.Field("weight", &Waypoint::weight);
        f.Field("marker", &Waypoint::marker);
    }
};

/// One field of every kind a scene file can set.
class Everything : public Component {
  public:
    bool flag = false;
    int count = 0;
    // The narrow type gives the range checks near bounds: 255 loads, while 256 and -1 are refused
    // instead of wrapping.
    std::uint8_t small = 0;
    // Tested with 9000000000, which does not fit in 32 bits.
    std::int64_t big = 0;
    float speed = 0.0f;
    std::string label;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Color tint;
    Mood mood = Mood::kCalm;
    Handle<Node> node;
    Handle<Target> target;
    std::vector<Handle<Node>> nodes;
    std::vector<Waypoint> waypoints;
    // The one field with a range of its own, set in Describe; 2147483647 fits an int and is still
    // refused.
    int capacity = 0;
    // Starts at nines rather than zeros, so that a test can tell an entry left alone from one that
    // was cleared.
    std::array<int, 3> pool{9, 9, 9};

    // The order of these calls is visible in the unknown-field message, where a test expects
    // "known: flag, count, small,". Moving the first fields around breaks that case.
    static void Describe(TypeBuilder<Everything>& t) {
        t.Field("flag", &Everything::flag);
        t.Field("count", &Everything::count);
        t.Field("small", &Everything::small);
        t.Field("big", &Everything::big);
        t.Field("speed", &Everything::speed);
        t.Field("label", &Everything::label);
        t.Field("size", &Everything::size);
        t.Field("offset", &Everything::offset);
        t.Field("tint", &Everything::tint);
        t.Field("mood", &Everything::mood);
        t.Field("node", &Everything::node);
        t.Field("target", &Everything::target);
        t.Field("nodes", &Everything::nodes);
        t.Field("waypoints", &Everything::waypoints);
        t.Field("capacity", &Everything::capacity, FieldRange<int>{0, 100});
        t.Field("pool", &Everything::pool);
    }
};

/// Counts its hooks, to show that loading runs none.
class HookCounter : public Component {
  public:
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    int awakes = 0;
    int enables = 0;
};

class SceneLoaderTest : public ::testing::Test {
  protected:
    // Runs before each test, so within one process the same names are added to the global registry
    // again and again; Add has to accept that.
    void SetUp() override {
        TypeRegistry::Global().Add<Target>("Target");
        TypeRegistry::Global().Add<Everything>("Everything");
        TypeRegistry::Global().Add<HookCounter>("HookCounter");
        RegisterEngineTypes(TypeRegistry::Global());
    }
    // "test.json" is no file on disk, only the name that error messages carry. Includes inside the
    // text are looked up under kScenes.
    std::unique_ptr<Scene> Load(const std::string& text) {
        return SceneLoader(kScenes).LoadText(text, "test.json");
    }
    // Returns the message of the SceneError, or a fixed text when loading succeeds. That text
    // matches none of the expected messages, so a faulty scene that loads makes its case fail. An
    // exception of another type is not caught and fails the test.
    std::string LoadError(const std::string& text) {
        try {
            Load(text);
        } catch (const SceneError& error) {
            return error.what();
        }
        return "(loaded without error)";
    }
};

// Wraps one component of Everything beside a node "A" with a Target.
std::string WithEverything(const std::string& fields) {
    // The order of the nodes fixes the paths in the messages: A is /nodes/0 and E is /nodes/1, so
    // a bad "flag" is reported at /nodes/1/components/0/flag. The fields are pasted in after a
    // comma, so they must hold at least one entry and no comma at either end.
    return R"({"nodes": [{"name": "A", "components": [{"type": "Target"}]},
                         {"name": "E", "components": [{"type": "Everything", )" +
           fields + "}]}]}";
}

TEST_F(SceneLoaderTest, BrokenFilesFailWithOneMessageNamingFilePathAndExpectation) {
    // One faulty scene per row. To add a case, give the scene text and as much of the message as
    // matters.
    struct Case {
        const char* what;
        std::string text;
        // A part of the message, not the whole: some rows leave out the "test.json: " prefix and
        // others stop before a list or parser detail that may change.
        std::string message;
    };
    // Numbers fail at two different stages. -1e39 and 1e39 fit a double but not a float, whose
    // largest value is about 3.4e38, so the JSON parses and the field refuses them. 1e400 does not
    // fit a double either, so the parser itself gives up, and the message must still carry the
    // path reached so far. In the row with closed values, the path has to drop the finished
    // children of node 0 and count on to /nodes/1/position/1. The first row breaks off after 11
    // characters, hence column 12.
    const Case cases[] = {
        {"not JSON", R"({"nodes": [)",
         "test.json: at /nodes/0: expected valid JSON (parse error at line 1, column 12"},
        {"not JSON at all", "Scene",
         "test.json: at the top level: expected valid JSON (parse error at line 1, column 1"},
        {"not an object", "[1]", "test.json: at the top level: expected an object with \"nodes\""},
        {"unknown top-level key", R"({"nodes": [], "camera": 1})",
         "test.json: at /camera: expected a top-level key \"scene\" or \"nodes\""},
        {"empty scene name", R"({"scene": ""})",
         "test.json: at /scene: expected a scene name that is not empty"},
        {"nodes not an array", R"({"nodes": {}})",
         "test.json: at /nodes: expected an array of nodes"},
        {"node not an object", R"({"nodes": [3]})",
         "test.json: at /nodes/0: expected a node object"},
        {"unknown node key", R"({"nodes": [{"name": "A", "colour": 1}]})",
         "test.json: at /nodes/0/colour: expected a node key (name, active, position"},
        {"short position", R"({"nodes": [{"position": [1, 2]}]})",
         "test.json: at /nodes/0/position: expected an array of 3 numbers"},
        {"name not text", R"({"nodes": [{"children": [{"name": 5}]}]})",
         "test.json: at /nodes/0/children/0/name: expected a text"},
        {"unknown component type", R"({"nodes": [{"components": [{"type": "Nope"}]}]})",
         "test.json: at /nodes/0/components/0/type: expected a registered component type "
         "(\"Nope\" is not one)"},
        {"component without type", R"({"nodes": [{"components": [{"flag": true}]}]})",
         "test.json: at /nodes/0/components/0: expected a \"type\" naming the component's type"},
        {"enabled not a flag", WithEverything(R"("enabled": "no")"),
         "test.json: at /nodes/1/components/0/enabled: expected true or false"},
        {"unknown field", WithEverything(R"("fail": 1)"),
         "test.json: at /nodes/1/components/0/fail: expected a known field (\"fail\" is not "
         "one; known: flag, count, small,"},
        {"engine key in its old all-lowercase spelling",
         R"({"nodes": [{"components": [{"type": "RectTransform", "sizedelta": [1, 1]}]}]})",
         "test.json: at /nodes/0/components/0/sizedelta: expected a known field (\"sizedelta\" is "
         "not one; known: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition)"},
        {"wrong kind of value", WithEverything(R"("flag": 1)"),
         "test.json: at /nodes/1/components/0/flag: expected true or false"},
        {"integer given a fraction", WithEverything(R"("count": 1.5)"),
         "at /nodes/1/components/0/count: expected an integer from -2147483648 to 2147483647"},
        {"float beyond a float", WithEverything(R"("speed": -1e39)"),
         "at /nodes/1/components/0/speed: expected a number within a float's range"},
        {"position beyond a float", R"({"nodes": [{"position": [0, 1e39, 0]}]})",
         "test.json: at /nodes/0/position: expected an array of 3 numbers within a float's range"},
        {"colour channel beyond a float", WithEverything(R"("tint": [1, 1, 1e39])"),
         "at /nodes/1/components/0/tint: expected a colour"},
        {"number beyond a double", WithEverything(R"("speed": 1e400)"),
         "test.json: at /nodes/1/components/0/speed: expected valid JSON (number overflow "
         "parsing '1e400')"},
        {"number beyond a double after closed values",
         R"({"nodes": [{"children": [{}, {"position": [0, 1]}]}, {"position": [0, -1e400, 0]}]})",
         "test.json: at /nodes/1/position/1: expected valid JSON (number overflow"},
        {"bounded count above its range", WithEverything(R"("capacity": 2147483647)"),
         "at /nodes/1/components/0/capacity: expected a number from 0 to 100"},
        {"bounded count below its range", WithEverything(R"("capacity": -1)"),
         "at /nodes/1/components/0/capacity: expected a number from 0 to 100"},
        {"uint8 above range", WithEverything(R"("small": 256)"),
         "at /nodes/1/components/0/small: expected an integer from 0 to 255"},
        {"uint8 below range", WithEverything(R"("small": -1)"),
         "at /nodes/1/components/0/small: expected an integer from 0 to 255"},
        {"unknown enumeration name", WithEverything(R"("mood": "Sleepy")"),
         "at /nodes/1/components/0/mood: expected one of Calm, Angry"},
        {"bad colour", WithEverything(R"("tint": "#12345")"),
         "at /nodes/1/components/0/tint: expected a colour"},
        {"reference without @/", WithEverything(R"("node": "A")"),
         "at /nodes/1/components/0/node: expected a reference \"@/path\" or null"},
        {"dangling reference", WithEverything(R"("node": "@/A/Missing")"),
         "test.json: at /nodes/1/components/0/node: expected a reference to an existing node "
         "(nothing at \"/A/Missing\")"},
        {"dangling reference in a list", WithEverything(R"("nodes": ["@/A", "@/Nowhere"])"),
         "at /nodes/1/components/0/nodes/1: expected a reference to an existing node"},
        {"reference to the root", WithEverything(R"("node": "@/")"),
         "at /nodes/1/components/0/node: expected a reference to an existing node"},
        {"node without the component", WithEverything(R"("target": "@/E")"),
         "at /nodes/1/components/0/target: expected a reference to a node with the right "
         "component"},
        {"unknown type after #", WithEverything(R"("target": "@/A#Nope")"),
         "at /nodes/1/components/0/target: expected a registered component type after '#' "
         "(\"Nope\" is not one)"},
        {"named component missing", WithEverything(R"("target": "@/A#Everything")"),
         "at /nodes/1/components/0/target: expected a node at \"/A\" with a component of type "
         "Everything"},
        {"named component of the wrong type", WithEverything(R"("target": "@/E#Everything")"),
         "at /nodes/1/components/0/target: expected a reference to a node with the right "
         "component"},
        {"node field given a component", WithEverything(R"("node": "@/A#Target")"),
         "at /nodes/1/components/0/node: expected a node reference without #Type"},
        {"unknown record field", WithEverything(R"("waypoints": [{"at": [0, 0, 0]}, {"h": 1}])"),
         "at /nodes/1/components/0/waypoints/1/h: expected a known field (\"h\" is not one; "
         "known: at, weight, marker)"},
        {"fixed pool given more than it holds", WithEverything(R"("pool": [1, 2, 3, 4])"),
         "at /nodes/1/components/0/pool: expected an array of at most 3 entries"},
        {"fixed pool given no array", WithEverything(R"("pool": 1)"),
         "at /nodes/1/components/0/pool: expected an array of at most 3 entries"},
        {"missing include", R"({"nodes": [{"include": "prefabs/none.json"}]})",
         "test.json: at /nodes/0/include: expected an existing scene file "
         "(\"prefabs/none.json\" is not in"},
        {"include given children",
         R"({"nodes": [{"include": "prefabs/label.json", "children": []}]})",
         "test.json: at /nodes/0/children: expected an include with overrides of name, active, "
         "position, rotation or scale only"},
        {"include override of the wrong kind",
         R"({"nodes": [{"include": "prefabs/label.json", "active": 0}]})",
         "test.json: at /nodes/0/active: expected true or false"},
    };
    // The reference rows differ in what goes wrong after "@/". "@/A/Missing" finds no node. "@/E"
    // finds a node, but one without a Target. "@/A#Nope" names a type that is not registered,
    // "@/A#Everything" a type that A does not have, and "@/E#Everything" a component that exists
    // but does not fit a Handle<Target>. Each needs its own message, so merging these checks in
    // the loader shows up here.
    for (const Case& c : cases) {
        const std::string message = LoadError(c.text);
        // EXPECT rather than ASSERT, so one run reports all the rows that fail.
        EXPECT_NE(message.find(c.message), std::string::npos)
            << c.what << "\n  got:  " << message << "\n  want: " << c.message;
    }
}

TEST_F(SceneLoaderTest, EveryFieldKindReadsAndWritesBack) {
    // The values sit where a careless reader would lose something: the top of uint8, a number
    // beyond 32 bits, a letter outside ASCII, a null within a list, a record with keys left out
    // and a pool given fewer entries than it holds. References point both to a node listed earlier
    // and to E itself, which is still being read when they appear.
    const std::string fields = R"("flag": true, "count": -7, "small": 255, "big": 9000000000,
        "speed": 0.75, "label": "héllo", "size": [1, 2], "offset": [3, 4, 5],
        "tint": "#FF000080", "mood": "Angry", "node": "@/A", "target": "@/A#Target",
        "nodes": ["@/A", null, "@/E"],
        "waypoints": [{"at": [1, 0, 0], "weight": 2, "marker": "@/E"}, {"weight": 3}],
        "capacity": 40, "pool": [1, 2])";
    auto scene = Load(WithEverything(fields));
    Node* a = scene->FindPath("/A");
    Node* e = scene->FindPath("/E");
    auto* everything = e->GetComponent<Everything>();
    ASSERT_NE(everything, nullptr);
    EXPECT_TRUE(everything->flag);
    EXPECT_EQ(everything->count, -7);
    EXPECT_EQ(everything->small, 255);
    EXPECT_EQ(everything->big, 9000000000);
    EXPECT_FLOAT_EQ(everything->speed, 0.75f);
    EXPECT_EQ(everything->label, "héllo");
    EXPECT_EQ(everything->size, Vec2(1, 2));
    EXPECT_EQ(everything->offset, Vec3(3, 4, 5));
    // Two hex digits per channel, each divided by 255: FF gives 1, and 80 is 128, giving an alpha
    // of about 0.5.
    EXPECT_EQ(everything->tint, (Color{1.0f, 0.0f, 0.0f, 128 / 255.0f}));
    EXPECT_EQ(everything->mood, Mood::kAngry);
    EXPECT_EQ(everything->node.Get(), a);
    EXPECT_EQ(everything->target.Get(), a->GetComponent<Target>());
    ASSERT_EQ(everything->nodes.size(), 3u);
    EXPECT_EQ(everything->nodes[0].Get(), a);
    // A null stays in the list as an empty handle. Dropping it would move E from index 2 to index
    // 1.
    EXPECT_FALSE(everything->nodes[1]);
    EXPECT_EQ(everything->nodes[2].Get(), e);
    ASSERT_EQ(everything->waypoints.size(), 2u);
    EXPECT_EQ(everything->waypoints[0].marker.Get(), e);
    // This entry sets nothing but its weight; "at" and "marker" may be left out.
    EXPECT_EQ(everything->waypoints[1].weight, 3);
    EXPECT_EQ(everything->capacity, 40);
    EXPECT_EQ(everything->pool, (std::array<int, 3>{1, 2, 9}));  // the rest keep their values

    // What the fields write reads back into the same values.
    const Json written = everything->type()->fields().WriteObject(*everything);
    // Handles are written as paths, so the text does not depend on this scene's objects and can be
    // loaded into another one.
    EXPECT_EQ(written["target"], "@/A#Target");
    EXPECT_EQ(written["mood"], "Angry");
    std::string rewritten = written.dump();
    // WithEverything supplies the braces and the type, so {"a":1} has to become "a":1 before it is
    // pasted in.
    rewritten = rewritten.substr(1, rewritten.size() - 2);  // the fields without their braces
    auto again = Load(WithEverything(rewritten));
    auto* copy = again->FindPath("/E")->GetComponent<Everything>();
    // Compared as JSON, because the handles of the two scenes point to different nodes and only
    // their paths can be equal.
    EXPECT_EQ(copy->type()->fields().WriteObject(*copy), written);
}

TEST_F(SceneLoaderTest, LoadingRunsNoHooksAndKeepsFlags) {
    // Three counters for three states: enabled on an active node, disabled on an active node, and
    // enabled under an inactive parent.
    auto scene = Load(R"({"scene": "Hooks", "nodes": [
        {"name": "On", "components": [{"type": "HookCounter"}, {"type": "HookCounter", "enabled": false}]},
        {"name": "Off", "active": false, "children": [{"name": "Child", "components": [{"type": "HookCounter"}]}]}]})");
    EXPECT_EQ(scene->name(), "Hooks");
    Node* on = scene->FindPath("/On");
    Node* child = scene->FindPath("/Off/Child");
    // Both components have the same type, so they are taken by their position in the file;
    // GetComponent could not tell them apart. The casts rely on that node holding HookCounters
    // only.
    auto* first = static_cast<HookCounter*>(on->components()[0].get());
    auto* second = static_cast<HookCounter*>(on->components()[1].get());
    auto* inactive = child->GetComponent<HookCounter>();
    EXPECT_FALSE(scene->HasBegun());
    EXPECT_EQ(first->awakes + second->awakes + inactive->awakes, 0);
    EXPECT_FALSE(second->enabled());
    // The child's own flag stays true. It is inactive in the scene only through its parent, and
    // loading must not copy the parent's state into it.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInScene());

    // Hooks wait for Begin, which gives the caller a fully built scene with its references
    // resolved before any component code runs.
    scene->Begin();
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(first->enables, 1);
    // Being disabled holds back OnEnable but not Awake.
    EXPECT_EQ(second->awakes, 1);
    EXPECT_EQ(second->enables, 0);
    // An inactive node holds back Awake as well, even though the component itself is enabled.
    EXPECT_EQ(inactive->awakes, 0);
}

TEST_F(SceneLoaderTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    // Holder refers to nodes inside Prefab, to the Prefab node itself and to Outside, once through
    // direct fields and again inside lists and records, so each route can be checked after
    // copying.
    auto scene = Load(R"({"nodes": [
        {"name": "Outside", "components": [{"type": "Target"}]},
        {"name": "Prefab", "children": [
            {"name": "Inner", "components": [{"type": "Target"}]},
            {"name": "Holder", "components": [{"type": "Everything",
                "node": "@/Prefab/Inner", "target": "@/Outside#Target",
                "nodes": ["@/Prefab/Inner", "@/Outside", "@/Prefab"],
                "waypoints": [{"marker": "@/Prefab/Holder"}, {"marker": "@/Outside"}]}]}]}]})");
    scene->Begin();
    Node* outside = scene->FindPath("/Outside");
    Node* copy = scene->Instantiate(*scene->FindPath("/Prefab"));
    // The checks below look nodes up from the returned pointer, since a path such as
    // "/Prefab/Inner" leads to the original.
    ASSERT_NE(copy, scene->FindPath("/Prefab"));
    Node* copyInner = copy->FindChild("Inner");
    Node* copyHolder = copy->FindChild("Holder");
    auto* copied = copyHolder->GetComponent<Everything>();
    // A target inside the copied subtree is swapped for its counterpart in the copy. If it were
    // kept, the copy would act on the original's nodes.
    EXPECT_EQ(copied->node.Get(), copyInner);
    // A target outside the subtree has no counterpart, so the copy shares it with the original.
    EXPECT_EQ(copied->target.Get(), outside->GetComponent<Target>());
    EXPECT_EQ(copied->nodes[0].Get(), copyInner);
    EXPECT_EQ(copied->nodes[1].Get(), outside);
    // The root of the copied subtree counts as inside it.
    EXPECT_EQ(copied->nodes[2].Get(), copy);
    // Remapping has to go through the list and into each record to reach this handle.
    EXPECT_EQ(copied->waypoints[0].marker.Get(), copyHolder);
    EXPECT_EQ(copied->waypoints[1].marker.Get(), outside);
    // The original still points into its own subtree.
    auto* original = scene->FindPath("/Prefab/Holder")->GetComponent<Everything>();
    // Guards against remapping that writes into the source while it builds the copy.
    EXPECT_EQ(original->node.Get(), scene->FindPath("/Prefab/Inner"));
}

TEST_F(SceneLoaderTest, IncludesBuildInPlaceWithOverrides) {
    auto scene = SceneLoader(kScenes).LoadFile(kScenes / "include_main.json");
    // An include becomes the node itself. There is no extra wrapper node around it, so the
    // included root is a direct child of the scene's root.
    ASSERT_EQ(scene->root().ChildCount(), 2u);
    Node* crate = scene->root().Child(0);
    Node* moved = scene->root().Child(1);
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->LocalPosition(), Vec3(5, 0, 0));
    // The first include keeps its own active flag while the second turns its copy off, so an
    // override must not leak from one include to another.
    EXPECT_TRUE(crate->ActiveSelf());
    EXPECT_EQ(moved->name(), "Moved");
    EXPECT_EQ(moved->LocalPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(moved->LocalScale(), Vec3(2, 2, 2));
    // Compared with a tolerance, since the angle may pick up rounding on its way through the
    // stored rotation.
    EXPECT_NEAR(moved->LocalEuler().z, 90.0f, 1e-3f);
    EXPECT_FALSE(moved->ActiveSelf());
    // The included tree, a nested include too, comes along unchanged.
    for (Node* copy : {crate, moved}) {
        ASSERT_NE(copy->FindChild("Lid"), nullptr);
        EXPECT_EQ(copy->FindChild("Lid")->LocalPosition(), Vec3(0, 1, 0));
        ASSERT_NE(copy->FindChild("Label"), nullptr);
        // Label is inactive in both copies, so overriding "active" on an include reaches its root
        // node and leaves the nodes below alone.
        EXPECT_FALSE(copy->FindChild("Label")->ActiveSelf());
    }
}

TEST_F(SceneLoaderTest, FaultsInIncludesNameTheIncludedFileAndTheChain) {
    // The cycle runs from cycle_main to cycle_a, on to cycle_b and back to cycle_a, which is still
    // being read at that point. The message names the innermost file first and then each include
    // that led there, outwards to the file that was loaded.
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"cycle_main.json",
         "prefabs/cycle_b.json: at /children/1/include: expected an include that does not lead "
         "back into itself (\"prefabs/cycle_a.json\" is already being read) (included from "
         "prefabs/cycle_a.json at /children/0/include, included from "},
        {"bad_in_include.json",
         "prefabs/bad_field.json: at /position: expected an array of 3 numbers (included from "},
    };
    for (const auto& c : cases) {
        std::string message = "(loaded without error)";
        try {
            SceneLoader(kScenes).LoadFile(kScenes / c.file);
        } catch (const SceneError& error) {
            message = error.what();
        }
        // The start and the end of the chain are checked apart, because the outermost file's name
        // may be preceded by a folder that depends on where the fixtures lie.
        EXPECT_TRUE(message.starts_with(c.message)) << message;
        EXPECT_NE(message.find(std::string(c.file) + " at /nodes/1/include)"), std::string::npos)
            << message;
    }
}

// Files that would exhaust memory or the stack stop at the named limits with a message.
TEST_F(SceneLoaderTest, LimitsStopHostileFilesWithAMessage) {
    // Other checkouts on the machine run this test too, so the folder is this process's own.
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                      fmt::format("quiver_scene_limits_{}", ::getpid());
    // A run that stopped early may have left files under a process number that is now in use
    // again.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is flushed and closed by the end of that statement
    // and is complete by the time its path is returned.
    const auto write = [&dir](const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    };
    // Each file includes the next twice: 2^20 nodes from 21 small files.
    for (int i = 0; i < 20; ++i) {
        // Doubled braces stand for literal ones in fmt, and {0} puts the same number into both
        // includes. With each level twice as wide, the 20000 limit is passed long before the last
        // one, so nodes must be counted while includes expand and not afterwards. The chain is
        // only 21 levels long, well under the depth limit of 64, so it is the node count that
        // stops it.
        write(fmt::format("twice{}.json", i),
              fmt::format(R"({{"children": [{{"include": "twice{0}.json"}}, )"
                          R"({{"include": "twice{0}.json"}}]}})",
                          i + 1));
    }
    // Ends the chain, since twice19.json includes this file.
    write("twice20.json", "{}");
    // Each round adds an object and an array, so this makes 200000 levels of JSON. At 16 bytes a
    // round the text is about 1.6 million bytes, under the size limit, which leaves the nesting
    // check to refuse it.
    const int deep = 100000;
    std::string nested;
    for (int i = 0; i < deep; ++i) {
        nested += R"({"children": [)";
    }
    nested += "{}";
    for (int i = 0; i < deep; ++i) {
        nested += "]}";
    }
    std::string manyNodes = R"({"nodes": [{})";
    // One node is already in the text, so this makes 20001 of them. The first one too many has
    // index 20000, as the expected message says.
    for (std::size_t i = 0; i < SceneLimits::kMaxNodes; ++i) {
        manyNodes += ", {}";
    }
    manyNodes += "]}";
    // Each file is shallow, but together they nest deeper than the limit.
    for (int i = 0; i < SceneLimits::kMaxDepth; ++i) {
        // Runs from link0 to link63, each including the next.
        write(fmt::format("link{}.json", i),
              fmt::format(R"({{"children": [{{"include": "link{}.json"}}]}})", i + 1));
    }
    // The node past the limit: link0 to link64 are 65 nodes, one inside the other, where 64 are
    // allowed.
    write(fmt::format("link{}.json", SceneLimits::kMaxDepth), "{}");
    // The write calls run while this table is being built, so all the files exist before the first
    // load. The messages spell out 20000, 64 and 4194304, so a change to SceneLimits has to be
    // repeated here. The oversized file holds nothing but spaces, which is not valid JSON either;
    // getting the size message shows that the size is checked before parsing. /dev/zero never ends
    // when read, so it has to be refused for its kind before any reading starts.
    const struct {
        const char* what;
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {"includes that double each time",
         write("doubling.json", R"({"nodes": [{"include": "twice0.json"}]})"),
         "expected a scene of at most 20000 nodes, includes expanded"},
        {"nested JSON", write("nested.json", R"({"nodes": [)" + nested + "]}"),
         "nested.json: at the top level: expected JSON nested at most 64 deep"},
        {"a long chain of includes",
         write("chain.json", R"({"nodes": [{"include": "link0.json"}]})"),
         "expected nodes nested at most 64 deep, includes counted"},
        {"too many nodes", write("many.json", manyNodes),
         "many.json: at /nodes/20000: expected a scene of at most 20000 nodes"},
        {"too large", write("large.json", std::string(SceneLimits::kMaxFileBytes + 1, ' ')),
         "large.json: at the top level: expected a scene file of at most 4194304 bytes"},
        {"a device", "/dev/zero", "/dev/zero: at the top level: expected a regular scene file"},
        {"a folder", dir, "expected a regular scene file"},
    };
    for (const auto& c : cases) {
        std::string message = "(loaded without error)";
        try {
            // Rooted in the temporary folder, because that is where includes such as "twice0.json"
            // have to be found.
            SceneLoader(dir).LoadFile(c.file);
        } catch (const SceneError& error) {
            message = error.what();
        }
        // The printed text is cut to 400 characters so that a failure with a long include chain
        // stays readable.
        EXPECT_NE(message.find(c.message), std::string::npos)
            << c.what << "\n  got:  " << message.substr(0, 400) << "\n  want: " << c.message;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(SceneLoaderTest, MissingFileIsASceneError) {
    // A missing top-level file must arrive as the same exception type as a fault inside one, so
    // that callers need a single catch.
    EXPECT_THROW(SceneLoader(kScenes).LoadFile(kScenes / "no_such_scene.json"), SceneError);
}

}  // namespace
}  // namespace quiver::engine
