// Cost of the 2D raycasts a level makes each frame: walls of boxes and concave polygons, one
// moving prop, rays of bullet length (1.5) and of wall-search length (100), the latter also
// among turning bars.
#include <array>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace {

using quiver::engine::BoxCollider2D;
using quiver::engine::Engine;
using quiver::engine::Physics2D;
using quiver::engine::PolygonCollider2D;
using quiver::engine::Scene;
using quiver::engine::Vec2;
using quiver::engine::Vec3;

constexpr int kWalls = 40;

struct Level {
    Level() : engine([](const std::string&) { return std::make_unique<Scene>("Bench"); }) {
        engine.LoadNow("Bench");
        Scene& scene = *engine.scene();
        for (int i = 0; i < kWalls; ++i) {
            const float x = static_cast<float>(i % 8) * 25.0f;
            const float y = static_cast<float>(i / 8) * 25.0f;
            auto* node = scene.CreateNode("wall");
            node->SetPosition(Vec3(x, y, 0));
            if (i % 2 == 0) {
                node->AddComponent<BoxCollider2D>()->size = {6, 2};
            } else {
                node->AddComponent<PolygonCollider2D>()->points = {
                    {0, 0}, {10, 0}, {10, 10}, {8, 10}, {8, 2}, {2, 2}, {2, 10}, {0, 10}};
            }
        }
        prop = scene.CreateNode("prop");
        prop->AddComponent<BoxCollider2D>()->size = {4, 4};
    }

    Engine engine;
    quiver::engine::Node* prop;
};

void BulletRays(benchmark::State& state) {
    Level level;
    int frame = 0;
    for (auto _ : state) {
        level.prop->SetPosition(Vec3(static_cast<float>(frame++ % 100), 50, 0));
        for (int k = 0; k < 150; ++k) {
            const Vec2 origin(static_cast<float>(k), static_cast<float>(k % 100));
            benchmark::DoNotOptimize(Physics2D::Raycast(origin, {0.6f, 0.8f}, 1.5f));
        }
    }
    state.SetItemsProcessed(state.iterations() * 150);
}
BENCHMARK(BulletRays);

void WallSearchRays(benchmark::State& state) {
    Level level;
    const Vec2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    for (auto _ : state) {
        for (const Vec2& direction : directions) {
            benchmark::DoNotOptimize(Physics2D::Raycast({90, 40}, direction, 100));
        }
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(WallSearchRays);

/// The same look for walls once a frame while two bars turn about their hubs, as a level's
/// spinners do: the bodies of what moved are brought up to date before the first ray.
void WallSearchAmongTurningBars(benchmark::State& state) {
    Level level;
    Scene& scene = *level.engine.scene();
    std::array<quiver::engine::Node*, 2> hubs{};
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        hubs[i] = scene.CreateNode("hub");
        hubs[i]->SetPosition(Vec3(60.0f + 50.0f * static_cast<float>(i), 45.0f, 0.0f));
        scene.CreateNode("bar", hubs[i])->AddComponent<BoxCollider2D>()->size = {20, 1};
    }
    const Vec2 directions[] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
    float degrees = 0.0f;
    for (auto _ : state) {
        degrees += 3.0f;
        for (quiver::engine::Node* hub : hubs) {
            hub->SetLocalEuler(Vec3(0.0f, 0.0f, degrees));
        }
        for (const Vec2& direction : directions) {
            benchmark::DoNotOptimize(Physics2D::Raycast({90, 40}, direction, 100));
        }
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(WallSearchAmongTurningBars);

}  // namespace

BENCHMARK_MAIN();
