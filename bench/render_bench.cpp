/*
 * Times drawing into an offscreen renderer, for a scene built in code and for shipped levels. The
 * built scene combines meshes, particles and a page of widgets, and its layered variant adds a
 * second camera and a pop-up canvas. Each benchmark first obtains a renderer, then sets up an
 * engine and advances it, draws one frame untimed and finally times repeated drawing of the same
 * unchanging scene. Simulation therefore stays out of the figures, and the draw call count is
 * reported beside the time.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/autoplay/auto_player.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/prefs.h"
#include "engine/data/scene_library.h"
#include "engine/fx/particle_emitter.h"
#include "engine/platform/sdl/offscreen_renderer.h"
#include "engine/render/camera.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "fresh_program.h"
#include "game/level/game_manager.h"

namespace {

using namespace quiver::engine;

// Used for both the input screen size and the renderer, so layout and picture agree; the backdrop
// of the page has the same size.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// Lays 200 meshes in 20 rows of 10, from (-40, 0) to (41, 171), under one camera and one light.
void AddWorld(Scene& scene) {
    Node* camera = scene.CreateNode("Camera");
    camera->SetLocalPosition({0, -70, -110});
    camera->SetLocalEuler({-32.5f, 0, 0});
    camera->AddComponent<Camera>();
    scene.CreateNode("Sun")->AddComponent<DirectionalLight>();
    for (int i = 0; i < 200; ++i) {
        Node* node = scene.CreateNode("Mesh");
        node->SetLocalPosition(
            {static_cast<float>(i % 10) * 9.0f - 40.0f, static_cast<float>(i / 10) * 9.0f, -2.5f});
        node->SetLocalScale(Vec3(4.0f));
        auto* renderer = node->AddComponent<MeshRenderer>();
        // The remainder keeps the cast within the built-in meshes and mixes the shapes along each
        // row.
        renderer->mesh = static_cast<BuiltinMesh>(i % kBuiltinMeshCount);
        renderer->color = {0.88f, 0.28f, 0.28f, 1.0f};
    }
}

// The emitter belongs to the scene. It is returned so that the caller can fill it after the first
// tick.
ParticleEmitter* AddParticles(Scene& scene) {
    return scene.CreateNode("Puffs")->AddComponent<ParticleEmitter>();
}

// Sets 150 half-overlaid rows of puffs by hand: 10 rows of 15, from (-42, 0) to (42, 108), each
// turned 7 further than the one before. Placing them directly gives the same picture on every run.
void SpreadParticles(ParticleEmitter& emitter) {
    std::vector<Particle> particles(150);
    for (std::size_t i = 0; i < particles.size(); ++i) {
        particles[i].position = {static_cast<float>(i % 15) * 6.0f - 42.0f,
                                 static_cast<float>(i / 15) * 12.0f, -6.0f};
        particles[i].rotation = static_cast<float>(i) * 7.0f;
        particles[i].size = 2.0f;
        particles[i].color = {1.0f, 0.54f, 0.16f, 0.8f};
    }
    emitter.SetParticles(particles);
}

/// A page like the level-complete one: a dimmed backdrop, a panel, big numbers, buttons.
void AddUiPage(Scene& scene) {
    Node* canvas = scene.CreateNode("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    // Every widget is a direct child of the canvas, so positions are all relative to the page and
    // not to the panel or row they appear on.
    const auto add = [&scene, canvas](Vec2 position, Vec2 size) {
        Node* node = scene.CreateNode("Widget", canvas);
        auto* rect = node->AddComponent<RectTransform>();
        rect->sizeDelta = size;
        rect->anchoredPosition = position;
        return node;
    };
    Node* backdrop = add({0, 0}, {1080, 1920});
    backdrop->AddComponent<Image>()->color = {0, 0, 0, 0.75f};
    Image* panel = add({0, 100}, {900, 1100})->AddComponent<Image>();
    panel->cornerRadius = 48;
    const char* labels[] = {"LEVEL-12", "KILLS 24", "CASH 240", "CONTINUE", "MENU"};
    for (int i = 0; i < 5; ++i) {
        // The rows run down from y = 500 to -300 in steps of 200. The label is a node of its own
        // with the same rectangle as its background, and only the first three labels are outlined.
        Node* row = add({0, 500.0f - i * 200.0f}, {700, 170});
        auto* background = row->AddComponent<Image>();
        background->cornerRadius = 40;
        background->color = {0.2f, 0.78f, 0.35f, 1.0f};
        Node* label = add({0, 500.0f - i * 200.0f}, {700, 170});
        auto* text = label->AddComponent<Text>();
        text->text = labels[i];
        text->fontSize = 80;
        text->outline = i < 3;
    }
    const char* icons[] = {"coin", "key", "star", "home", "retry", "sound", "hand", "arrow"};
    for (int i = 0; i < 8; ++i) {
        // Eight icons in a line, from x = -420 to 420.
        add({-420.0f + i * 120.0f, -800}, {100, 100})->AddComponent<Image>()->sprite = icons[i];
    }
}

/// A second camera over the page that sees only a model on its own layer, as the garage's
/// spinning bow, and a pop-up canvas over both.
void AddModelAndPopUp(Scene& scene) {
    constexpr int kModelLayer = 5;
    // Must run before the second camera and canvas are created, while the search can only find the
    // main ones. The main camera gets every layer bit except 32 and the model camera only that
    // bit, so the model is drawn by one camera alone.
    scene.FindComponent<Camera>()->cullingMask = ~(1 << kModelLayer);
    scene.FindComponent<Canvas>()->sortOrder = 1;
    Node* cameraNode = scene.CreateNode("Model Camera");
    cameraNode->SetLocalPosition({0, 100, -6});
    auto* camera = cameraNode->AddComponent<Camera>();
    // Depth 2 falls between the page's sort order 1 and the pop-up's 3. Clearing only the depth
    // keeps the page's colours behind the model.
    camera->depth = 2;
    camera->clearFlags = CameraClear::kDepthOnly;
    camera->cullingMask = 1 << kModelLayer;
    Node* model = scene.CreateNode("Model");
    model->SetLocalPosition({0, 100, 0});
    auto* renderer = model->AddComponent<MeshRenderer>();
    renderer->layer = kModelLayer;
    Node* popup = scene.CreateNode("Pop-up");
    popup->AddComponent<Canvas>()->sortOrder = 3;
    popup->AddComponent<RectTransform>();
    Node* panel = scene.CreateNode("Panel", popup);
    panel->AddComponent<RectTransform>()->sizeDelta = {700, 400};
    panel->AddComponent<Image>()->cornerRadius = 40;
}

/// An offscreen renderer of the given size; none, and the benchmark skipped with the reason,
/// when this machine cannot give one.
std::unique_ptr<OffscreenRenderer> RendererOrSkip(benchmark::State& state, int width, int height) {
    // A renderer that cannot be created throws. The reason goes into the benchmark's result, and
    // callers must return at once on null.
    try {
        return std::make_unique<OffscreenRenderer>(width, height);
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return nullptr;
    }
}

// The renderer comes first, so a machine without one skips before any scene is built.
void RenderFrames(benchmark::State& state, bool layered) {
    Input::SetScreenSize(kWidth, kHeight);
    const std::unique_ptr<OffscreenRenderer> renderer = RendererOrSkip(state, kWidth, kHeight);
    if (!renderer) {
        return;
    }
    Engine engine([](const std::string& name) { return std::make_unique<Scene>(name); });
    auto scene = std::make_unique<Scene>("Bench");
    AddWorld(*scene);
    ParticleEmitter* emitter = AddParticles(*scene);
    AddUiPage(*scene);
    // The engine takes over the scene object, so the emitter pointer stays good after the move.
    engine.SetScene(std::move(scene));
    if (layered) {
        AddModelAndPopUp(*engine.scene());  // finds the live camera and page
    }
    // The particles are set after this tick, so it cannot age or replace them.
    engine.Tick();
    SpreadParticles(*emitter);
    // Drawn once outside the timing, so that work done only for a first frame is not counted.
    renderer->Render(engine.scene());
    for (auto _ : state) {
        renderer->Render(engine.scene());  // waits for the GPU to finish
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->DrawCalls());
}

void BM_RenderFullFrame(benchmark::State& state) {
    RenderFrames(state, false);
}
BENCHMARK(BM_RenderFullFrame)->Unit(benchmark::kMillisecond);

void BM_RenderLayeredFrame(benchmark::State& state) {
    RenderFrames(state, true);
}
BENCHMARK(BM_RenderLayeredFrame)->Unit(benchmark::kMillisecond);

/// A frame of a shipped level at phone resolution, some seconds into play by the automatic
/// player, with the draw calls it takes.
void BM_RenderLevel(benchmark::State& state) {
    constexpr int kLevelWidth = 540;
    constexpr int kLevelHeight = 960;
    constexpr std::int64_t kPlayTicks = 600;
    quiver::bench::StartFreshProgram(1, kLevelWidth, kLevelHeight);
    const std::unique_ptr<OffscreenRenderer> renderer =
        RendererOrSkip(state, kLevelWidth, kLevelHeight);
    if (!renderer) {
        return;
    }
    // Set after the fresh start, which resets shared state, and before the load, so that the scene
    // begins on this level.
    quiver::game::GameManager::SetLevelno(static_cast<int>(state.range(0)));
    SceneLibrary library(std::string(QUIVER_ASSETS_DIR) + "/scenes");
    Engine engine(library.Source());
    engine.LoadNow("GamePlay");
    quiver::app::AutoPlayer player;
    for (std::int64_t tick = 0; tick < kPlayTicks; ++tick) {
        // The player acts for the frame that is about to run, hence the 1 added to the count;
        // acting after the tick would leave its input a frame late.
        player.Act(Time::FrameCount() + 1);
        engine.Tick();
    }
    renderer->Render(engine.scene());
    for (auto _ : state) {
        renderer->Render(engine.scene());  // waits for the GPU to finish
    }
    state.counters["draw_calls"] = static_cast<double>(renderer->DrawCalls());
    Prefs::Close();
}
BENCHMARK(BM_RenderLevel)
    ->Arg(1)
    ->Arg(10)
    ->Arg(20)
    ->Arg(30)
    ->Arg(39)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
