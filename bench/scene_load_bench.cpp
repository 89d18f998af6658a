// Loading a large scene file: parse, build 5,000 nodes with their components, bind references;
// and loading the game's level scene as a level starts.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/data/prefs.h"
#include "engine/data/scene_library.h"
#include "engine/data/scene_loader.h"
#include "engine/engine_types.h"
#include "game/game_types.h"
#include "game/level/game_manager.h"

namespace {

using namespace quiver::engine;

// Has a field of each of several kinds, a number, a vector, a string and a reference to another
// node, so that loading exercises the conversion of each.
class Mover : public Component {
  public:
    float speed = 0.0f;
    Vec3 offset{0.0f};
    int hp = 0;
    std::string tag;
    Handle<Node> target;
    // The names given here are the keys MakeNode writes; the two have to be changed together.
    static void Describe(TypeBuilder<Mover>& t) {
        t.Field("speed", &Mover::speed);
        t.Field("offset", &Mover::offset);
        t.Field("hp", &Mover::hp);
        t.Field("tag", &Mover::tag);
        t.Field("target", &Mover::target);
    }
};

// Adds a flag and a colour, the latter written in the file as a hex string.
class Marker : public Component {
  public:
    bool on = false;
    Color tint;
    static void Describe(TypeBuilder<Marker>& t) {
        t.Field("on", &Marker::on);
        t.Field("tint", &Marker::tint);
    }
};

constexpr int kGroups = 50;
constexpr int kChildrenPerGroup = 99;  // 50 groups + 4,950 children = 5,000 nodes

// Values vary with the index so that nodes differ: index 10 gives position (3, 10, 0), a turn of
// 10, speed 1.5, hp 10 and the marker on.
Json MakeNode(const std::string& name, const std::string& target, int index) {
    return {{"name", name},
            {"position", {index % 7, index % 11, 0}},
            {"rotation", {0, 0, index % 360}},
            {"components",
             {{{"type", "Mover"},
               {"speed", 0.5 + index % 3},
               {"offset", {1, 2, 3}},
               {"hp", index},
               {"tag", "enemy"},
               {"target", target}},
              {{"type", "Marker"}, {"on", index % 2 == 0}, {"tint", "#FF8800"}}}}};
}

// Each group refers to Group0 and each child to its own group, which makes 5,000 references to
// bind. Child names repeat from group to group, but only the unique group names are looked up.
std::filesystem::path WriteScene() {
    Json nodes = Json::array();
    for (int g = 0; g < kGroups; ++g) {
        const std::string group = "Group" + std::to_string(g);
        Json node = MakeNode(group, "@/Group0", g);
        for (int c = 0; c < kChildrenPerGroup; ++c) {
            node["children"].push_back(MakeNode("n" + std::to_string(c), "@/" + group, c));
        }
        nodes.push_back(std::move(node));
    }
    const auto path = std::filesystem::temp_directory_path() / "quiver_scene_load_bench.json";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before anyone reads it.
    std::ofstream(path) << Json{{"scene", "Big"}, {"nodes", nodes}}.dump(1);
    return path;
}

// Both types are registered under the names used in the file before it is loaded. Each pass reads
// the file again and also destroys the scene it built, so teardown is part of the time.
void BM_LoadSceneOf5000Nodes(benchmark::State& state) {
    TypeRegistry::Global().Add<Mover>("Mover");
    TypeRegistry::Global().Add<Marker>("Marker");
    const std::filesystem::path file = WriteScene();
    const SceneLoader loader(file.parent_path());
    for (auto _ : state) {
        std::unique_ptr<Scene> scene = loader.LoadFile(file);
        benchmark::DoNotOptimize(scene.get());
    }
    // The size has to be read before the file is removed.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSceneOf5000Nodes)->Unit(benchmark::kMillisecond);

/// "GamePlay" on the busiest shipped level, read, built and begun as a level starts.
void BM_LoadGamePlay(benchmark::State& state) {
    constexpr int kBusiestLevel = 39;
    RegisterEngineTypes(TypeRegistry::Global());
    quiver::game::RegisterGameTypes(TypeRegistry::Global());
    Prefs::OpenInMemory();
    // Chosen before the first load, since the scene is begun as part of loading.
    quiver::game::GameManager::SetLevelno(kBusiestLevel);
    SceneLibrary library(std::string(QUIVER_ASSETS_DIR) + "/scenes");
    Engine engine(library.Source());
    // One engine serves all passes, so each load after the first starts with the previous scene
    // still in place.
    for (auto _ : state) {
        engine.LoadNow("GamePlay");
    }
    Prefs::Close();
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
